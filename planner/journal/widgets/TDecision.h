#pragma once

#include "planner/journal/widgets/TTopicView.h"

#include <QMap>

class QLabel;
class QSplitter;

namespace taldrin
{

class PageRegistry;

// The decision aid (behind "My Decisions"): a list of questions and, for the open one, the
// reasons for and against side by side with line numbers, a movable divider between them,
// and the decision made under them. Four more pages (Done, NextStep, Links, Other) are kept
// with each question without being shown. Pages are written when another question opens,
// when a question is deleted and when the program closes.
class TDecision final : public TTopicView
{
    Q_OBJECT
  public:
    TDecision(PlannerSession& session, QWidget* parent);
    // Its place: the main window's decisions panel.
    static void Register(PageRegistry& registry);

    TTopicEditor* plus() const { return m_plus; }
    TTopicEditor* minus() const { return m_minus; }
    QPlainTextEdit* made() const { return m_made; }
    QSplitter* Edit_Splitter() const { return m_splitter; }
    QLabel* scale_icon() const { return m_scale; }
    QLabel* AgainstLabel() const { return m_against; }

    // The reasons for take half the page area's width less 10; the picture and the
    // "Reasons Against" label follow the divider.
    void SetViewSize();
    void Edit_SplitterMoved();

  protected:
    QString Heading(const QString& topic) const override { return topic + u'?'; }
    void PushPages() override;
    void ShowPages() override;
    // The page area is laid out again whenever the divider's splitter changes size.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QMap<QString, QPlainTextEdit*> ShownPages() const;

    QWidget* m_header;
    QLabel* m_for;
    QLabel* m_scale;
    QLabel* m_against;
    QSplitter* m_splitter;
    TTopicEditor* m_plus;
    TTopicEditor* m_minus;
    QPlainTextEdit* m_made;
};

} // namespace taldrin
