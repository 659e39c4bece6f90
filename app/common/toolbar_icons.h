// The tool bar's images by image key ("New", "Open", "Save", "Connect", "Disconnect",
// "Controller", "DataSheet", "Wave", "Measure", "Data", "Record", "MemoryWave", "Setting"),
// the preview button's "Preview", and the two connection lamps.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

QIcon ToolBarIcon(const QString& imageKey);
// 16 by 16 pixels: green when connected, red otherwise.
QPixmap LampPixmap(bool connected);
