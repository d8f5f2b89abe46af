/*
 * Checks that ShowGridTable and ReadGridTable carry a GridTable through a QTableWidget unchanged:
 * empty cells, an unset row, a comma inside a field and the current row. Filling the widget must
 * emit no itemChanged signals.
 */
#include "foundation/widgets/GridTableWidget.h"

#include <QTableWidget>
#include <gtest/gtest.h>

TEST(GridTableWidget, TableGoesIntoTheWidgetAndBackUnchanged)
{
    GridTable t(3, 3);
    t.setRow(0, {"Food", "Cal", ""});
    t.setRow(2, {"Milk, 2%", "", "note"});
    t.setCurrentRow(2);
    QTableWidget widget;
    int edits = 0;
    // Each itemChanged would count as a user edit.
    QObject::connect(&widget, &QTableWidget::itemChanged, &widget, [&edits] { ++edits; });
    ShowGridTable(widget, t);
    EXPECT_EQ(edits, 0);
    EXPECT_EQ(widget.rowCount(), 3);
    EXPECT_EQ(widget.columnCount(), 3);
    EXPECT_EQ(widget.item(2, 0)->text(), "Milk, 2%");
    EXPECT_EQ(widget.currentRow(), 2);
    EXPECT_EQ(ReadGridTable(widget), t);
    EXPECT_EQ(ReadGridTable(widget).currentRow(), 2);
}
