#pragma once

#include <QListWidget>
#include <QStyledItemDelegate>

namespace taldrin
{

// Draws the project list: 22 pixels per entry, categories (entries holding "@") in bold at
// 5 pixels from the left, other entries at 25 pixels and 2 pixels down.
class TProjectDelegate : public QStyledItemDelegate
{
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr int kEntryHeight = 22;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class TProjectListBox : public QListWidget
{
    Q_OBJECT
  public:
    explicit TProjectListBox(QWidget* parent);
    void SetEntries(const QStringList& entries);
    QStringList Entries() const;
};

} // namespace taldrin
