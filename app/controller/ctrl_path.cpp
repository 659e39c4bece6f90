// The path split of the node actions. "\" and "[" are searched from the left, so a value
// that holds either stays whole in the value text.
#include "controller/ctrl_path.h"

#include <algorithm>

namespace {

// The label of a node text: what stands before " [", or all of it without a "[".
QString LabelOf(const QString& element)
{
    const qsizetype bracket = element.indexOf(QLatin1Char('['));
    return bracket < 0 ? element : element.left(std::max<qsizetype>(0, bracket - 1));
}

} // namespace

CtrlPathParts SplitCtrlPath(const QString& path)
{
    CtrlPathParts parts;
    QString rest = path;
    if (const qsizetype root = rest.indexOf(QLatin1Char('\\')); root >= 0)
        rest = rest.mid(root + 1);
    const qsizetype afterGroup = rest.indexOf(QLatin1Char('\\'));
    parts.group = afterGroup < 0 ? rest : rest.left(afterGroup);
    if (afterGroup >= 0)
        rest = rest.mid(afterGroup + 1);

    QString last;
    if (const qsizetype afterItem = rest.indexOf(QLatin1Char('\\')); afterItem >= 0) {
        parts.item = rest.left(afterItem);
        last = rest.mid(afterItem + 1);
        parts.subItem = LabelOf(last);
    } else {
        last = rest;
        parts.item = LabelOf(last);
    }
    const qsizetype bracket = last.indexOf(QLatin1Char('['));
    const QString closed = bracket < 0 ? last : last.mid(bracket + 1);
    parts.value = closed.chopped(closed.isEmpty() ? 0 : 1);
    return parts;
}
