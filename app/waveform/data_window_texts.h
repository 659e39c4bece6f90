// The texts of the data window in its two languages: the captions and tool tips of its two
// buttons, the headers of its list, and the title and filter of its export dialog.
#pragma once

#include <QString>

#include <optional>

struct DataWindowTexts {
    QString Refresh;
    QString Export;
    QString NumberHeader;
    QString TimeHeader;
    QString VoltageHeader;
    QString RefreshTip;
    QString ExportTip;
    QString ExportTitle;
    // "description|pattern" pairs, as the file-dialog helper takes them.
    QString ExportFilter;
};

// The texts of `language` (0 Chinese, 1 English); nothing for any other value.
std::optional<DataWindowTexts> DataWindowTextsOf(int language);
