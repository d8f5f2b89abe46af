#pragma once

#include "fitness/food/Fridge.h"

#include <QDialog>
#include <QList>

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTimer;

namespace fitness
{

class TGridView;

// "Fridge - Every Item You Ever Ate": the user's own food lists on shelves; one line,
// scaled by the amount, goes to the diary.
class TfrmFridge : public QDialog
{
    Q_OBJECT
  public:
    static constexpr int kFollowMs = 300;
    static constexpr int kOpeningMs = 1000;
    static const QString kUsdaSearchUrl;

    TfrmFridge(const QString& foodDir, QWidget* parent = nullptr);
    ~TfrmFridge() override;

    void LoadShelves();
    void SaveShelves();
    void SetKeyword(const QString& keyword);
    void SearchFridge(const QString& keyword);

    // Timer handlers.
    void SelectFridgeLine();
    void OpeningTimer();
    // Controls.
    void ShelfClick(int entry);
    void GoClick();
    void AddRowClick();
    void DeleteRowClick();
    void MoveUpClick();
    void MoveDownClick();
    void SearchUsdaClick();
    void Food_AmountExit();
    void EatClick();
    void CloseClick();

    TFridge& Fridge() { return m_fridge; }
    // The table shown: the search table on the "Search" page, else the shown shelf.
    int CurrentTable() const;
    TGridView* Grid(int table) const { return m_grids[table]; }
    void ShowShelf(int shelf);

  protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showTable(int table);

    TFridge m_fridge;
    bool m_loading = false;
    bool m_searching = false;
    bool m_saved = false;
    QList<TGridView*> m_grids; // the shelves, then the search table

    QTabWidget* pgFridge;
    QListWidget* Shelf;
    QStackedWidget* m_shelfPages;
    QLineEdit* Search_Keyword;
    QDoubleSpinBox* Food_Amount;
    QLabel* Selected_Food;
    QTimer* m_followTimer;
    QTimer* m_openingTimer;
};

} // namespace fitness
