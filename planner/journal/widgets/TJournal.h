#pragma once

#include "planner/journal/widgets/TTopicView.h"

class QPushButton;
class QToolButton;

namespace taldrin
{

class PageRegistry;

// The journal ("Goals", behind "My Plans"): a topic list and, for the open topic, one page
// whose lines are ticked off in the gutter or with the tick button, and sorted with "Sort".
// The page is written when the editor loses the focus, when another topic opens, when a
// topic is deleted and when the program closes.
class TJournal final : public TTopicView
{
    Q_OBJECT
  public:
    TJournal(PlannerSession& session, QWidget* parent);
    ~TJournal() override;
    // Its place: the main window's journal panel.
    static void Register(PageRegistry& registry);

    TTopicEditor* todo() const { return m_todo; }
    QToolButton* SpeedButton5() const { return m_tick; }
    QPushButton* btnSOrt() const { return m_sort; }

    void todoGutterClick(int line);
    void SpeedButton5Click();
    void btnSOrtClick();

  protected:
    QString Heading(const QString& topic) const override { return topic; }
    void PushPages() override;
    void ShowPages() override;

  private:
    TTopicEditor* m_todo;
    QToolButton* m_tick;
    QPushButton* m_sort;
};

// Registers the journal and the decision aid in their panels.
void RegisterJournalPages(PageRegistry& registry);

} // namespace taldrin
