#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace taldrin
{

class ProjectList;

// "Edit Categories": the project list as text, one entry per line. Save writes Projects.txt
// (unless the text is blank) after checking that every entry can be a folder name.
class TEditCategories : public QDialog
{
    Q_OBJECT
  public:
    TEditCategories(const ProjectList& list, QWidget* parent);

    QPlainTextEdit* Editor() const { return m_editor; }
    QPushButton* SaveButton() const { return m_save; }
    QPushButton* CancelButton() const { return m_cancel; }

    // The Save button: refuses an entry that cannot be a folder name (saying which line and
    // why, nothing written), else writes a non-blank text and closes.
    void btnSaveClick();

  private:
    const ProjectList& m_list;
    QPlainTextEdit* m_editor;
    QPushButton* m_save;
    QPushButton* m_cancel;
};

} // namespace taldrin
