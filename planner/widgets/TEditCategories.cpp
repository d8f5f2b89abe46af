/*
 * Shows the project list as plain text in a modal dialog. The constructor loads the projects file
 * into a no-wrap editor when the file exists. Save checks the lines with CheckProjectList. On a
 * problem it warns, selects the offending line and keeps the dialog open; otherwise it passes the
 * joined text to the list and accepts. Cancel only rejects.
 */
#include "planner/widgets/TEditCategories.h"

#include "foundation/widgets/EditorText.h"

#include "foundation/Desktop.h"
#include "foundation/TextFile.h"
#include "planner/ProjectList.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

namespace taldrin
{

TEditCategories::TEditCategories(const ProjectList& list, QWidget* parent)
    : QDialog(parent), m_list(list)
{
    setObjectName(QStringLiteral("EditCategories"));
    setWindowTitle(QStringLiteral("Edit Categories"));
    setModal(true);

    auto* heading = new QLabel(QStringLiteral("Edit Projects"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    QFont f = heading->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    heading->setFont(f);
    auto* hint1 = new QLabel(QStringLiteral("List project names on each line."), this);
    hint1->setObjectName(QStringLiteral("lblHint1"));
    auto* hint2 = new QLabel(QStringLiteral("Category names must start with the @ symbol."), this);
    hint2->setObjectName(QStringLiteral("lblHint2"));

    m_editor = new QPlainTextEdit(this);
    m_editor->setObjectName(QStringLiteral("memProjects"));
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A missing file leaves the editor empty instead of failing.
    if (QFileInfo::exists(list.ProjectsPath()))
        EditorText::setLines(m_editor, TextFile::readLines(list.ProjectsPath()));

    m_save = new QPushButton(QStringLiteral("Save"), this);
    m_save->setObjectName(QStringLiteral("btnSave"));
    // With no default or auto-default button, Return never presses Save or Cancel for the dialog,
    // so typing in the editor cannot close it.
    m_save->setDefault(false);
    m_save->setAutoDefault(false);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    m_cancel->setAutoDefault(false);
    connect(m_save, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(hint1);
    layout->addWidget(hint2);
    layout->addWidget(m_editor, 1);
    layout->addLayout(buttons);
    resize(360, 460);
}

void TEditCategories::btnSaveClick()
{
    const QStringList lines = EditorText::lines(m_editor);
    if (const auto problem = CheckProjectList(lines)) {
        desktop().warn(problem->Message());
        const QTextBlock block = m_editor->document()->findBlockByNumber(problem->line - 1);
        if (block.isValid()) {
            QTextCursor cursor(block);
            // The cursor starts at the block's beginning and moves to its end with KeepAnchor,
            // selecting the whole faulty line.
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            m_editor->setTextCursor(cursor);
        }
        m_editor->setFocus();
        return;
    }
    // Write errors are not reported here; the list is read back after the dialog.
    m_list.SaveEditedText(lines.join(u'\n'));
    accept();
}

} // namespace taldrin
