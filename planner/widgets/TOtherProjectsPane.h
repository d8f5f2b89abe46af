#pragma once

#include "planner/widgets/TItemArea.h"

#include <QStringList>

class QSplitter;

namespace taldrin
{

// A day editor's second pane: the same day's items of the neighbouring projects, read-only,
// under the item area in a splitter. It is collapsed until "Show All Categories" opens it in
// two steps (NextPaneStep); a line changed by a toggle changes in place, so the pane keeps its
// place.
class TOtherProjectsPane : public TItemArea
{
    Q_OBJECT
  public:
    explicit TOtherProjectsPane(QSplitter* splitter);

    void ShowLines(const QStringList& lines);
    QStringList Lines() const;

    // Hidden, its splitter handle with it.
    void Collapse();
    // The next step of "Show All Categories" for an editor of that height.
    void Step(int editorHeight);
    int State() const { return m_state; }
    // Its height in the splitter; 0 while collapsed.
    int Height() const;

  private:
    void Open(int height);

    QSplitter* m_splitter;
    int m_state = 1;
};

} // namespace taldrin
