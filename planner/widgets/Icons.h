#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace taldrin
{

// The planner's pictures: the desktop's icon theme first, the program's own set otherwise,
// so the window looks complete on a bare desktop. Names: todo, schedule, costs, timetrack,
// notes, diet, plans, decisions, files, folder, taldrin.
QIcon PlannerIcon(const QString& name);
// The program's own picture, never themed (the gutter's check box and check mark).
QPixmap PlannerPixmap(const QString& name, const QSize& size);

} // namespace taldrin
