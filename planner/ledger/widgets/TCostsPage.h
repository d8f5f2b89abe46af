#pragma once

#include "planner/PlannerSession.h"
#include "planner/ledger/CostsLedger.h"

#include <QWidget>

class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace taldrin
{

class PageRegistry;
class TNoteBox;

// The project's costs: the ledger table with its menu and bottom bar, the balance, the export
// for a spreadsheet, and the page's notes box. The table is written when it loses the focus,
// on "Save", before another project's is read, and at save-all (so also at closing).
class TCostsPage : public QWidget, public PlannerPage
{
    Q_OBJECT
  public:
    TCostsPage(PlannerSession& session, QWidget* parent);
    static void Register(PageRegistry& registry);

    QTableWidget* Money() const { return m_money; }
    QMenu* Menu() const { return m_menu; }
    QLabel* BalanceLabel() const { return m_balance; }
    QLabel* Heading() const { return m_heading; }
    TNoteBox* Notes() const { return m_notes; }
    const CostsLedger& Ledger() const { return m_ledger; }

    // The commands; rows are the table's current row.
    void SaveLedger();
    void AddRecord();
    void InsertRecord();
    void DeleteRow();
    void ClearRow();
    void SetDate(int daysAgo);
    void ShowBalance();
    void Export();

    void ProjectSelected(const QString& project) override;
    void SaveEverything() override;

  private:
    // The table's cells into the ledger, the command, then the ledger shown again.
    template <typename F> void Change(F&& change);
    void ShowLedger();

    PlannerSession& m_session;
    CostsLedger m_ledger;
    QString m_project;
    QLabel* m_heading;
    QTableWidget* m_money;
    QMenu* m_menu;
    QToolButton* m_menuButton;
    QLabel* m_balance;
    TNoteBox* m_notes;
};

} // namespace taldrin
