#include "planner/DayPageFolder.h"

#include "foundation/PlannerDir.h"
#include "foundation/TextFile.h"
#include "planner/DayPage.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QList>
#include <QPair>

#include <memory>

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

// The month names a page's name may carry, folded: each stands for one month. Forms closer to
// the locale's own short names are weighed first (its short names, then their first three
// letters and the prefixes of its long names, then the English names, then three-letter
// abbreviations of its long names); a form that two months share at its level
// stands for neither (French "jui" for juin and juillet), and a form taken at one level is not
// given to another month at a lower one.
class MonthForms
{
  public:
    explicit MonthForms(const QLocale& locale) : m_locale(locale)
    {
        Level own, near, english, abbreviated;
        for (int m = 1; m <= 12; ++m) {
            for (const QString& shortName : {locale.monthName(m, QLocale::ShortFormat),
                                             locale.standaloneMonthName(m, QLocale::ShortFormat)}) {
                own.append({shortName, m});
                own.append({withoutDot(shortName).toString(), m});
                near.append({withoutDot(shortName).left(3).toString(), m});
            }
            for (const QString& longName : {locale.monthName(m, QLocale::LongFormat),
                                            locale.standaloneMonthName(m, QLocale::LongFormat)}) {
                addPrefixes(near, longName, m);
                addAbbreviations(abbreviated, longName, m);
            }
            const QLocale c = QLocale::c();
            english.append({c.monthName(m, QLocale::ShortFormat), m});
            addPrefixes(english, c.monthName(m, QLocale::LongFormat), m);
        }
        for (const Level* level : {&own, &near, &english, &abbreviated})
            add(*level);
    }

    const QLocale& locale() const { return m_locale; }
    // 1..12, or 0 when the text is no month's form (or an ambiguous one).
    int month(QStringView text) const { return m_months.value(fold(text), 0); }

  private:
    using Level = QList<QPair<QString, int>>;

    static void addPrefixes(Level& level, const QString& name, int month)
    {
        for (qsizetype n = qMin<qsizetype>(3, name.size()); n <= name.size(); ++n)
            level.append({name.left(n), month});
    }
    // The first letter and two later ones in order: older desktops shortened some names so
    // ("Mrz" for März).
    static void addAbbreviations(Level& level, const QString& name, int month)
    {
        for (qsizetype i = 1; i < name.size(); ++i) {
            for (qsizetype j = i + 1; j < name.size(); ++j)
                level.append({QString(name.at(0)) + name.at(i) + name.at(j), month});
        }
    }

    void add(const Level& level)
    {
        QHash<QString, int> here;
        for (const auto& [text, month] : level) {
            const QString key = fold(text);
            if (key.isEmpty())
                continue;
            const auto it = here.constFind(key);
            if (it == here.cend())
                here.insert(key, month);
            else if (*it != month)
                here[key] = 0;
        }
        for (auto it = here.cbegin(); it != here.cend(); ++it) {
            if (!m_months.contains(it.key()))
                m_months.insert(it.key(), it.value());
        }
    }

    QLocale m_locale;
    QHash<QString, int> m_months;
};

const MonthForms& monthFormsOf(const QLocale& locale)
{
    thread_local std::unique_ptr<MonthForms> forms;
    if (!forms || !(forms->locale() == locale))
        forms = std::make_unique<MonthForms>(locale);
    return *forms;
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int digits(QStringView text)
{
    int value = 0;
    for (const QChar c : text)
        value = value * 10 + (c.unicode() - '0');
    return value;
}

// "<month>-dd-yyyy" split up; false when the name is not of that shape.
bool splitName(QStringView name, QStringView* month, int* day, int* year)
{
    if (name.size() > 4 && name.right(4).compare(u".txt", Qt::CaseInsensitive) == 0)
        name.chop(4);
    const qsizetype n = name.size();
    if (n < 9 || name.at(n - 5) != u'-' || name.at(n - 8) != u'-')
        return false;
    for (qsizetype i : {n - 1, n - 2, n - 3, n - 4, n - 6, n - 7}) {
        if (!isDigit(name.at(i)))
            return false;
    }
    *year = digits(name.mid(n - 4));
    *day = digits(name.mid(n - 7, 2));
    *month = name.left(n - 8);
    return true;
}

} // namespace

DayPageFolder::DayPageFolder(QString folder) : m_folder(std::move(folder)) {}

DayPageFolder DayPageFolder::OfProject(const TDir& dir, const QString& project)
{
    DayPageFolder pages(dir.DocumentsDir + project + QStringLiteral("/calendar/"));
    pages.m_dir = &dir;
    pages.m_project = project;
    return pages;
}

void DayPageFolder::findFolder()
{
    if (!m_dir)
        return;
    m_folder = m_dir->ProjectCalendarFolder(m_project);
    m_dir = nullptr;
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
    if (!splitName(name, &monthText, &day, &year))
        return {};
    const int month = monthFormsOf(locale).month(monthText);
    return month == 0 ? QDate() : QDate(year, month, day);
}

void DayPageFolder::list()
{
    m_listed = true;
    findFolder();
    const MonthForms& forms = monthFormsOf(QLocale());
    // A folder holds a dozen month forms at most, each on many pages: each is looked up once.
    QHash<QString, int> seen;
    // Anything by a page's name counts: a folder there is a page that cannot be read.
    for (QDirIterator it(m_folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
         it.hasNext();) {
        it.next();
        const QString name = it.fileName();
        QStringView monthText;
        int d = 0, y = 0;
        if (!splitName(name, &monthText, &d, &y))
            continue;
        auto known = seen.constFind(monthText.toString());
        if (known == seen.cend())
            known = seen.insert(monthText.toString(), forms.month(monthText));
        const QDate day(y, *known, d);
        if (*known == 0 || !day.isValid())
            continue;
        // Two names for one day: the one a new page would get, else the first in order.
        const qint64 key = day.toJulianDay();
        const auto listed = m_names.constFind(key);
        if (listed != m_names.cend()) {
            if (*listed == DayFileName(day) ||
                (name != DayFileName(day) && *listed < name))
                continue;
        }
        m_names.insert(key, name);
    }
}

const QString* DayPageFolder::listedName(const QDate& day) const
{
    const auto it = m_names.constFind(day.toJulianDay());
    return it == m_names.cend() ? nullptr : &*it;
}

QString DayPageFolder::PagePath(const QDate& day)
{
    const QString usual = m_folder + DayFileName(day);
    if (!m_listed) {
        if (QFileInfo::exists(usual))
            return usual;
        list();
    }
    const QString* name = listedName(day);
    return name ? m_folder + *name : usual;
}

DayPageText DayPageFolder::Read(const QDate& day, QString* path)
{
    QString at = m_folder + DayFileName(day);
    if (!m_listed) {
        TextFile::ReadResult r = TextFile::read(at);
        if (r.exists) {
            if (path)
                *path = std::move(at);
            return {r.exists, r.ok, std::move(r.text)};
        }
        list();
    }
    const QString* name = listedName(day);
    if (name)
        at = m_folder + *name;
    if (path)
        *path = at;
    if (!name)
        return {};
    TextFile::ReadResult r = TextFile::read(at);
    return {r.exists, r.ok, std::move(r.text)};
}

QString DayPageFolder::ReadText(const QDate& day, QString* path)
{
    QString at = m_folder + DayFileName(day);
    if (!m_listed) {
        QString text = TextFile::readText(at);
        if (!text.isEmpty()) {
            if (path)
                *path = std::move(at);
            return text;
        }
        // Missing, empty or unreadable: the listing tells which, and finds other names.
        list();
    }
    const QString* name = listedName(day);
    if (name)
        at = m_folder + *name;
    if (path)
        *path = at;
    return name ? TextFile::readText(at) : QString();
}

} // namespace taldrin
