// The face set-up: the faces of like metrics for the Windows face names, and the default.
#include "common/interface_faces.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>

namespace {

// Tahoma keeps the widths of MS Sans Serif at 8 points (it took its place in the Windows
// dialogs without moving a control); Debian ships Wine's metric-compatible Tahoma
// (fonts-wine) in Wine's own folder, outside the system's font search.
const char* const TahomaFiles[] = {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"};
// Liberation Sans (fonts-liberation2) has the metrics of Arial.
constexpr char ArialFace[] = "Liberation Sans";
constexpr char TahomaFace[] = "Tahoma";
// The CJK face (fonts-wqy-microhei), for the Chinese texts at the same sizes.
constexpr char ChineseFace[] = "WenQuanYi Micro Hei";

void LoadTahoma()
{
    if (QFontDatabase::hasFamily(QLatin1String(TahomaFace)))
        return;
    for (const char* file : TahomaFiles) {
        if (QFile::exists(QLatin1String(file)))
            QFontDatabase::addApplicationFont(QLatin1String(file));
    }
}

} // namespace

void SetUpInterfaceFaces()
{
    LoadTahoma();
    const QString chinese = QLatin1String(ChineseFace);
    QFont::insertSubstitutions(QLatin1String(InterfaceFaceName), {QLatin1String(TahomaFace), chinese});
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QLatin1String(ArialFace), chinese});
    QFont interfaceFont{QString::fromLatin1(InterfaceFaceName)};
    interfaceFont.setPointSizeF(InterfacePointSize);
    QApplication::setFont(interfaceFont);
}
