#pragma once

#include "foundation/GridTable.h"

class QTableWidget;

// Moves a grid table into a table widget and back: the widget takes the table's size and
// cells (row 0 included; callers that keep titles in row 0 usually freeze or hide it), and
// reading gives every cell's text, an empty cell where the widget has no item.
void ShowGridTable(QTableWidget& widget, const GridTable& table);
GridTable ReadGridTable(const QTableWidget& widget);
