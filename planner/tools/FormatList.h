#pragma once

#include <QString>
#include <QStringList>

namespace taldrin {

// Word-wraps text to a width in characters. A part is cut after the last space, tab or
// hyphen once it runs past the width; a longer run without one is not cut until one
// follows; text between a matching pair of single or double quotes is never cut; a line
// break already in the text ends a part. Parts are joined with CR LF.
QString WrapText(const QString& line, int width);

// One text for an index card: each line i (from 1) becomes "i " (or " " when not
// numbered) followed by the line wrapped to the width; continuation lines carry no number
// and no indent. Every line of the result ends with CR LF.
QString FormatList(const QStringList& lines, bool numbered, int width = 38);

} // namespace taldrin
