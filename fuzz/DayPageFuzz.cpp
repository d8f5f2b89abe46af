// The day-page and item parsers: any bytes as a day page, loaded, each line ticked and
// unticked, keyed, and the page gathered and saved.

#include "foundation/TextFile.h"
#include "fuzz/FuzzSupport.h"
#include "planner/DayPage.h"
#include "planner/ProjectPages.h"

namespace
{

bool plainKey(const QString& key)
{
    for (const QChar c : key) {
        if (c == u' ' || c == u'/' || c == u'\\' || c == u':' || c == u'|' || c == u'<' ||
            c == u'>')
            return false;
    }
    return true;
}

qsizetype leadingBlanks(const QString& line)
{
    qsizetype i = 0;
    while (i < line.size() && line.at(i) == u' ')
        ++i;
    return i;
}

} // namespace

using namespace taldrin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString path = fuzz::scratch() + QStringLiteral("Mar-14-2024.txt");
    fuzz::plant(path, bytes);

    bool ok = false;
    const QStringList lines = LoadDayPage(path, &ok);
    FUZZ_CHECK(ok);
    const QString text = TextFile::decode(bytes);
    FUZZ_CHECK_EQ(lines, TextFile::splitLines(text));

    qsizetype nonBlank = 0;
    for (qsizetype i = 0; i < lines.size() && i < 256; ++i) {
        const QString& line = lines.at(i);
        nonBlank += IsBlankLine(line) ? 0 : 1;
        const QString key = ItemKey(line);
        FUZZ_CHECK(plainKey(key));
        FUZZ_CHECK_EQ(ItemKey(key), key);

        // A tick and an untick give the item back; an item and its ticked form share a key.
        const QString toggled = ToggleCompleted(line);
        FUZZ_CHECK_EQ(ItemKey(toggled), key);
        if (!IsCompletedInEditor(line)) {
            FUZZ_CHECK(IsCompletedInEditor(toggled) && HoldsCompletedMarker(toggled));
            FUZZ_CHECK_EQ(ToggleCompleted(toggled), line);
        }
        // The markers right after the leading blanks go; a "//" after other text stays.
        const QString stripped = StripCompletedMarkers(line);
        FUZZ_CHECK(!QStringView(stripped).mid(leadingBlanks(line)).startsWith(u"//"));
        FUZZ_CHECK_EQ(ItemKey(stripped), key);
        const QString marked = MarkCompleted(line);
        FUZZ_CHECK(marked.startsWith(u"//") && HoldsCompletedMarker(marked));
        FUZZ_CHECK_EQ(ItemKey(marked), ItemKey(line.trimmed()));
    }

    // The gathering views see every non-blank line once, as open or as completed.
    if (lines.size() <= 256) {
        const QStringList open = OpenItems(text);
        const QStringList completed = CompletedLinesTrimmed(text);
        FUZZ_CHECK_EQ(qint64(open.size() + completed.size()), qint64(nonBlank));
        for (const QString& item : open)
            FUZZ_CHECK(item == item.trimmed() && !item.isEmpty() && !HoldsCompletedMarker(item));
        for (const QString& item : completed)
            FUZZ_CHECK(item == item.trimmed() && HoldsCompletedMarker(item));
    }

    // A page that reads as its lines is not rewritten; a save gives the lines back.
    QString joined;
    for (const QString& line : lines)
        joined += line + QStringLiteral("\r\n");
    FUZZ_CHECK(PageReadsAs(joined, lines));
    FUZZ_CHECK_EQ(PageReadsAs(text, lines), text == joined);
    const QString copy = fuzz::scratch() + QStringLiteral("Mar-15-2024.txt");
    QString error;
    FUZZ_CHECK(SaveDayPage(copy, lines, &error));
    FUZZ_CHECK_EQ(LoadDayPage(copy), lines);
    fuzz::plant(copy, "stale");
    FUZZ_CHECK(RewriteDayPage(copy, joined, lines, &error));
    FUZZ_CHECK_EQ(fuzz::readBytes(copy), QByteArray("stale"));
    FUZZ_CHECK(RewriteDayPage(copy, joined + u'x', lines, &error));
    FUZZ_CHECK_EQ(LoadDayPage(copy), lines);
    return 0;
}
