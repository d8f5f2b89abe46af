#pragma once

#include "foundation/GridTable.h"

#include <QColor>
#include <QTableWidget>

namespace fitness
{

// A grid table on screen: row 0 of the table is the fixed header, rows 1 onwards are the
// lines. Cell edits are handed on at once (cellEdited) so the table behind never lags.
class TGridView : public QTableWidget
{
    Q_OBJECT
  public:
    enum class Style {
        Striped,     // header #C0DCC0, odd lines #F4F9FD, long texts cut after 37 characters
        StripedFull, // header silver, odd lines #F4F9FD, texts whole
        Plain,       // header silver, lines white
    };

    TGridView(Style style, QWidget* parent = nullptr);

    void ShowTable(const GridTable& table);
    void SetColumnWidths(const QList<int>& widths);
    void SetReadOnly(bool readOnly);

    // The table row of the current line (1 .. last); 1 when nothing is current.
    int CurrentGridRow() const;
    void SetCurrentGridRow(int row);
    // Ends an open cell editor, handing its text on.
    void CommitEdit();
    Style CellStyle() const { return m_style; }

  Q_SIGNALS:
    void cellEdited(int gridRow, int column, const QString& text);
    // A key went to the grid or to its cell editor.
    void keyTyped();
    // Enter in the grid (an open editor is closed first); the table row of the current line.
    void enterPressed(int gridRow);
    void left();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    Style m_style;
    bool m_filling = false;
};

} // namespace fitness
