// Day-page names: a name read as a day in a locale, and a folder holding one page under that
// name. The input's first line is "<locale> TAB <file name>" (or just the name, read in en_US);
// the rest is the page.

#include "foundation/TextFile.h"
#include "fuzz/FuzzSupport.h"
#include "planner/DayPage.h"
#include "planner/DayPageFolder.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

using namespace taldrin;

namespace
{

bool isUtf8(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)utf8(bytes);
    return !utf8.hasError();
}

// A name the file system takes, with room for the temporary name of an atomic save.
bool fileNameFits(const QString& name)
{
    return !name.isEmpty() && QFile::encodeName(name).size() <= 200 && name != u"." &&
           name != u".." && !name.contains(u'/') && !name.contains(QChar(0));
}

// Restores the tests' locale however the input ends.
struct DefaultLocale {
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray head;
    QByteArray content;
    fuzz::splitFirstLine(fuzz::bytesOf(data, size), &head, &content);
    QByteArray name = head;
    QLocale locale(QLocale::English, QLocale::UnitedStates);
    const qsizetype tab = head.indexOf('\t');
    if (tab >= 0) {
        locale = QLocale(QString::fromLatin1(head.left(tab)));
        name = head.mid(tab + 1);
    }
    const DefaultLocale pinned(locale);
    const bool utf8 = isUtf8(name);
    const QString nameText = QFile::decodeName(name);

    // A day read from a name is read again from the names the program gives it.
    const QDate day = DayPageFolder::DayOfName(nameText, locale);
    FUZZ_CHECK_EQ(DayPageFolder::DayOfName(nameText), day);
    if (day.isValid()) {
        FUZZ_CHECK_EQ(DayPageFolder::DayOfName(DayFileName(day), locale), day);
        FUZZ_CHECK_EQ(DayPageFolder::DayOfName(DayDisplayName(day), locale), day);
    }

    // A folder with a page under this name finds it for its day, and only for its day.
    if (!fileNameFits(nameText))
        return 0;
    const QString folder = fuzz::scratch() + QStringLiteral("calendar/");
    QDir().mkpath(folder);
    const QString path = folder + nameText;
    fuzz::plant(path, content);
    const bool isPage = utf8 && day.isValid() && nameText.endsWith(u".txt", Qt::CaseInsensitive);
    DayPageFolder pages(folder);
    if (isPage) {
        QString found;
        const DayPageText page = pages.Read(day, &found);
        FUZZ_CHECK_EQ(found, path);
        FUZZ_CHECK(page.exists && page.ok);
        FUZZ_CHECK_EQ(page.text, TextFile::decode(content));
        FUZZ_CHECK_EQ(DayPageFolder(folder).PagePath(day), path);
    }
    const QDate other = day.isValid() ? day.addDays(1) : QDate(2024, 3, 14);
    QString otherPath;
    FUZZ_CHECK(!pages.Read(other, &otherPath).exists);
    FUZZ_CHECK_EQ(otherPath, folder + DayFileName(other));
    QFile::remove(path);
    return 0;
}
