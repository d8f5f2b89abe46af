#include "planner/DayPageFolder.h"

#include "foundation/PlannerDir.h"
#include "foundation/TextFile.h"
#include "planner/DayPage.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>

#include <algorithm>
#include <memory>

#ifdef Q_OS_UNIX
#include <dirent.h>
#endif

namespace taldrin
{

namespace
{

QString fold(QStringView text)
{
    return text.toString().normalized(QString::NormalizationForm_C).toCaseFolded();
}

QStringView withoutDot(QStringView name)
{
    return name.endsWith(u'.') ? name.chopped(1) : name;
}

// Which month a page name's month text stands for. The forms are weighed in levels, closest
// to the locale's own short names first:
//   1. its short names (format and stand-alone), with or without their trailing dot;
//   2. the first three letters of those, and prefixes (three letters or more) of its long names;
//   3. the English short names and prefixes of the English long names;
//   4. its long names shortened to their first letter and two later ones ("Mrz" for März).
// The first level where the text fits decides: one month, or none when it fits two there
// (French "jui" for juin and juillet). Text is compared folded (NFC, case folded).
class MonthForms
{
  public:
    explicit MonthForms(const QLocale& locale) : m_locale(locale)
    {
        const QLocale english = QLocale::c();
        for (int m = 1; m <= 12; ++m) {
            Names& n = m_names[m];
            for (const QString& name : {locale.monthName(m, QLocale::ShortFormat),
                                        locale.standaloneMonthName(m, QLocale::ShortFormat)}) {
                n.shortForms << fold(name) << fold(withoutDot(name));
                n.threeLetters << fold(withoutDot(name).left(3));
            }
            n.longForms << fold(locale.monthName(m, QLocale::LongFormat))
                        << fold(locale.standaloneMonthName(m, QLocale::LongFormat));
            n.english = fold(english.monthName(m, QLocale::ShortFormat));
            n.englishLong = fold(english.monthName(m, QLocale::LongFormat));
        }
    }

    const QLocale& locale() const { return m_locale; }

    // 1..12, or 0 when the text is no month's form (or fits two at the deciding level).
    int month(QStringView text) const
    {
        const QString t = fold(text);
        if (t.isEmpty())
            return 0;
        for (int level = 1; level <= 4; ++level) {
            int found = 0;
            for (int m = 1; m <= 12; ++m) {
                if (!fits(level, t, m_names[m]))
                    continue;
                if (found != 0)
                    return 0;
                found = m;
            }
            if (found != 0)
                return found;
        }
        return 0;
    }

  private:
    struct Names {
        QStringList shortForms;
        QStringList threeLetters;
        QStringList longForms;
        QString english;
        QString englishLong;
    };

    static bool isPrefix(const QString& t, const QString& name)
    {
        return t.size() >= qMin<qsizetype>(3, name.size()) && name.startsWith(t);
    }

    static bool isShortening(const QString& t, const QString& name)
    {
        if (t.size() != 3 || name.isEmpty() || t.at(0) != name.at(0))
            return false;
        const qsizetype second = name.indexOf(t.at(1), 1);
        return second > 0 && name.indexOf(t.at(2), second + 1) > 0;
    }

    static bool fits(int level, const QString& t, const Names& n)
    {
        switch (level) {
        case 1:
            return n.shortForms.contains(t);
        case 2:
            return n.threeLetters.contains(t) ||
                   std::any_of(n.longForms.cbegin(), n.longForms.cend(),
                               [&](const QString& name) { return isPrefix(t, name); });
        case 3:
            return t == n.english || isPrefix(t, n.englishLong);
        default:
            return std::any_of(n.longForms.cbegin(), n.longForms.cend(),
                               [&](const QString& name) { return isShortening(t, name); });
        }
    }

    QLocale m_locale;
    Names m_names[13];
};

const MonthForms& monthFormsOf(const QLocale& locale)
{
    thread_local std::unique_ptr<MonthForms> forms;
    if (!forms || !(forms->locale() == locale))
        forms = std::make_unique<MonthForms>(locale);
    return *forms;
}

int codeOf(QChar c)
{
    return c.unicode();
}

int codeOf(char c)
{
    return static_cast<unsigned char>(c);
}

// "<month>-dd-yyyy" (".txt" after it, or not when fileName is false) split up; false when the
// name is not of that shape. For names as text and as the file system's bytes.
template <typename View>
bool splitName(View name, bool fileName, View* month, int* day, int* year)
{
    bool isTxt = false;
    if (name.size() > 4) {
        const View suffix = name.last(4);
        static const char txt[] = ".txt";
        isTxt = true;
        for (int i = 0; i < 4; ++i) {
            const int c = codeOf(suffix[i]);
            isTxt = isTxt && (c == txt[i] || (i > 0 && c == txt[i] - ('a' - 'A')));
        }
        if (isTxt)
            name.chop(4);
    }
    if (fileName && !isTxt)
        return false;
    const qsizetype n = name.size();
    if (n < 9 || codeOf(name[n - 5]) != '-' || codeOf(name[n - 8]) != '-')
        return false;
    int digits[6];
    const qsizetype at[6] = {n - 7, n - 6, n - 4, n - 3, n - 2, n - 1};
    for (int i = 0; i < 6; ++i) {
        digits[i] = codeOf(name[at[i]]) - '0';
        if (digits[i] < 0 || digits[i] > 9)
            return false;
    }
    *day = digits[0] * 10 + digits[1];
    *year = ((digits[2] * 10 + digits[3]) * 10 + digits[4]) * 10 + digits[5];
    *month = name.first(n - 8);
    return true;
}

// Calls fn(name) with the file system's bytes of every entry of the folder.
template <typename Fn> void forEachEntry(const QString& folder, Fn&& fn)
{
#ifdef Q_OS_UNIX
    // The entries' names straight from the directory: no look at each entry, no text made
    // for names that are no page's.
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArrayView name(entry->d_name);
        if (name != "." && name != "..")
            fn(name);
    }
    ::closedir(dir);
#else
    for (QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
         it.hasNext();) {
        it.next();
        fn(QByteArrayView(QFile::encodeName(it.fileName())));
    }
#endif
}

} // namespace

DayPageFolder::DayPageFolder(QString folder) : m_folder(std::move(folder)) {}

void DayPageFolder::findFolder()
{
    if (!m_findFolder)
        return;
    m_folder = m_findFolder();
    m_findFolder = nullptr;
}

const QString& DayPageFolder::FoundFolder()
{
    findFolder();
    return m_folder;
}

QDate DayPageFolder::DayOfName(QStringView name, const QLocale& locale)
{
    QStringView monthText;
    int day = 0, year = 0;
    if (!splitName(name, false, &monthText, &day, &year))
        return {};
    const int month = monthFormsOf(locale).month(monthText);
    return month == 0 ? QDate() : QDate(year, month, day);
}

void DayPageFolder::list()
{
    m_listed = true;
    findFolder();
    const MonthForms& forms = monthFormsOf(QLocale());
    // A folder holds a dozen month forms at most, each on many pages: each is read once.
    struct Seen {
        QByteArray text;
        int month;
        bool english;
    };
    QList<Seen> seen;
    static const char* const english[13] = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Anything by a page's name counts: a folder there is a page that cannot be read.
    forEachEntry(m_folder, [&](QByteArrayView bytes) {
        QByteArrayView monthBytes;
        int d = 0, y = 0;
        if (!splitName(bytes, true, &monthBytes, &d, &y))
            return;
        const Seen* form = nullptr;
        for (const Seen& s : seen) {
            if (s.text == monthBytes) {
                form = &s;
                break;
            }
        }
        if (!form) {
            const int month = forms.month(QFile::decodeName(monthBytes.toByteArray()));
            seen.append(
                {monthBytes.toByteArray(), month, month > 0 && monthBytes == english[month]});
            form = &seen.last();
        }
        const QDate day(y, form->month, d);
        if (form->month == 0 || !day.isValid())
            return;
        // The name a new page gets is kept as a day only; it wins over any other name.
        if (form->english && bytes.endsWith(".txt")) {
            m_usualDays.push_back(day.toJulianDay());
            return;
        }
        // Other names for one day: the first in order.
        const QString name = QFile::decodeName(bytes.toByteArray());
        const auto listed = m_names.find(day.toJulianDay());
        if (listed == m_names.end())
            m_names.insert(day.toJulianDay(), name);
        else if (name < *listed)
            *listed = name;
    });
    std::sort(m_usualDays.begin(), m_usualDays.end());
}

const QString& DayPageFolder::usualPath(const QDate& day)
{
    if (m_path.isNull())
        m_path.reserve(m_folder.size() + 16);
    m_path.resize(0);
    m_path += m_folder;
    AppendDayFileName(m_path, day);
    return m_path;
}

const QString* DayPageFolder::listedPath(const QDate& day)
{
    const qint64 key = day.toJulianDay();
    if (std::binary_search(m_usualDays.cbegin(), m_usualDays.cend(), key))
        return &usualPath(day);
    const auto it = m_names.constFind(key);
    if (it == m_names.cend())
        return nullptr;
    m_path.resize(0);
    m_path += m_folder;
    m_path += *it;
    return &m_path;
}

QString DayPageFolder::PagePath(const QDate& day)
{
    if (m_folder.isEmpty())
        return {};
    if (!m_listed) {
        if (QFileInfo::exists(usualPath(day)))
            return m_path;
        list();
    }
    const QString* path = listedPath(day);
    return path ? *path : usualPath(day);
}

DayPageText DayPageFolder::Read(const QDate& day, QString* path)
{
    if (m_folder.isEmpty()) {
        if (path)
            path->clear();
        return {};
    }
    if (!m_listed) {
        TextFile::ReadResult r = TextFile::read(usualPath(day));
        if (r.exists) {
            if (path)
                *path = m_path;
            return {r.exists, r.ok, std::move(r.text)};
        }
        list();
    }
    const QString* listed = listedPath(day);
    if (path)
        *path = listed ? *listed : usualPath(day);
    if (!listed)
        return {};
    TextFile::ReadResult r = TextFile::read(m_path);
    return {r.exists, r.ok, std::move(r.text)};
}

QString DayPageFolder::ReadText(const QDate& day, QString* path)
{
    return Read(day, path).text;
}

} // namespace taldrin
