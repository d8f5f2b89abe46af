/*
 * Resolves the planner's icons by name. Desktop theme names are tried first, then SVG pictures in
 * the program's compiled-in resources, and each result is cached per name. The resources are
 * registered once, before the first lookup.
 */
#include "planner/widgets/Icons.h"

#include <QHash>
#include <QPainter>

// Q_INIT_RESOURCE has to be used outside any namespace, so it sits here. The function-local static
// makes it run only on the first call.
static void InitPlannerResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(planner_icons);
        return true;
    }();
    Q_UNUSED(done);
}

namespace taldrin
{

namespace
{

QString FallbackPath(const QString& name)
{
    return QStringLiteral(":/planner/icons/") + name + QStringLiteral(".svg");
}

// Theme names tried before the shipped picture.
QStringList ThemeNames(const QString& name)
{
    static const QHash<QString, QStringList> names = {
        {QStringLiteral("schedule"), {QStringLiteral("x-office-calendar")}},
        {QStringLiteral("timetrack"), {QStringLiteral("preferences-system-time")}},
        {QStringLiteral("notes"), {QStringLiteral("accessories-text-editor")}},
        {QStringLiteral("files"), {QStringLiteral("folder-documents"), QStringLiteral("folder")}},
        {QStringLiteral("folder"), {QStringLiteral("folder-open"), QStringLiteral("folder")}},
    };
    return names.value(name);
}

QIcon FindPlannerIcon(const QString& name)
{
    InitPlannerResources();
    // "folder" has no picture of its own and reuses the "files" one.
    const QString shipped =
        FallbackPath(name == QStringLiteral("folder") ? QStringLiteral("files") : name);
    // The first theme name the desktop provides wins, with the shipped picture as fallback. Names
    // with no theme entry go straight to the shipped picture.
    for (const QString& themed : ThemeNames(name)) {
        if (QIcon::hasThemeIcon(themed))
            return QIcon::fromTheme(themed, QIcon(shipped));
    }
    return QIcon(shipped);
}

} // namespace

// Copies of an icon share its engine, so each picture is parsed once.
QIcon PlannerIcon(const QString& name)
{
    static QHash<QString, QIcon> icons;
    auto it = icons.constFind(name);
    if (it != icons.constEnd())
        return *it;
    return *icons.insert(name, FindPlannerIcon(name));
}

QPixmap PlannerPixmap(const QString& name, const QSize& size)
{
    // This cache is separate from PlannerIcon's, so a name that is themed there still gets the
    // shipped picture here. The pixmap is rendered at the requested size on every call.
    static QHash<QString, QIcon> icons;
    auto it = icons.constFind(name);
    if (it == icons.constEnd()) {
        InitPlannerResources();
        it = icons.insert(name, QIcon(FallbackPath(name)));
    }
    return it->pixmap(size);
}

} // namespace taldrin
