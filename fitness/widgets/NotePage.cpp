/*
 * The note view's widget. It builds the caption label, the "save" link and the note editor, and
 * hands the editor's text to the shared TDayNotes whenever a note is switched, saved or kept.
 * SwitchNoteDay, Label11Click, SaveOnExit and SaveOrKeep each read the editor through EditorText
 * and leave it to TDayNotes to decide what gets written. Failures arrive as TError and are shown
 * or asked about through desktop(). The notes object is held by reference, so it must outlive the
 * page.
 */
#include "fitness/widgets/NotePage.h"

#include "foundation/widgets/EditorText.h"

#include "fitness/DayNotes.h"
#include "fitness/widgets/LinkLabel.h"
#include "foundation/DateFormat.h"
#include "foundation/Desktop.h"
#include "foundation/Error.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace fitness
{

TNotePage::TNotePage(TDayNotes& notes, QWidget* parent) : QWidget(parent), m_notes(notes)
{
    setObjectName(QStringLiteral("pnlNote"));
    // Without background filling, the white Window colour set below would not be painted behind
    // the children.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    ui_calendar_day2 = new QLabel(this);
    ui_calendar_day2->setObjectName(QStringLiteral("ui_calendar_day2"));
    QFont captionFont(QStringLiteral("Arial"));
    captionFont.setPixelSize(19);
    captionFont.setBold(true);
    ui_calendar_day2->setFont(captionFont);
    ui_calendar_day2->setStyleSheet(QStringLiteral("color: #434450;"));

    Label11 = new TLinkLabel(QStringLiteral("save"), this);
    Label11->setObjectName(QStringLiteral("Label11"));
    QFont linkFont(QStringLiteral("Arial"));
    linkFont.setPixelSize(15);
    Label11->setFont(linkFont);
    Label11->setStyleSheet(QStringLiteral("color: #0080FF;"));
    Label11->setToolTip(QStringLiteral("Save this day's note"));
    connect(Label11, &TLinkLabel::clicked, this, &TNotePage::Label11Click);

    ui_note = new QPlainTextEdit(this);
    ui_note->setObjectName(QStringLiteral("ui_note"));
    QFont noteFont(QStringLiteral("Arial"));
    noteFont.setPixelSize(16);
    ui_note->setFont(noteFont);
    ui_note->setFrameShape(QFrame::NoFrame);
    ui_note->setStyleSheet(QStringLiteral(
        "QPlainTextEdit { background: #FFFFE8; color: #202020; border: 1px solid #E6E2C0; "
        "padding: 6px; }"));
    // Tab is typed into the note instead of moving focus away from the editor.
    ui_note->setTabChangesFocus(false);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives the caption all the free width, which pushes the link to the right edge.
    top->addWidget(ui_calendar_day2, 1);
    top->addWidget(Label11, 0, Qt::AlignRight | Qt::AlignVCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 10);
    layout->setSpacing(8);
    layout->addLayout(top);
    layout->addWidget(ui_note, 1);
}

void TNotePage::SetCaption(const QString& caption)
{
    ui_calendar_day2->setText(caption);
}

QString TNotePage::Caption() const
{
    return ui_calendar_day2->text();
}

void TNotePage::showError(const QString& text)
{
    desktop().error(text);
}

bool TNotePage::SwitchNoteDay(const QDate& day)
{
    // The key is read before the switch so that, after an exception, the page can tell whether
    // TDayNotes stayed on the old day or moved to the new one.
    const QString keyBefore = m_notes.NoteKey();
    try {
        EditorText::setText(ui_note, m_notes.SwitchNoteDay(day, EditorText::text(ui_note)));
    } catch (const TError& e) {
        // An unchanged key means the old day is still open, so its text stays in the editor. A
        // changed key means the notes moved on despite the error, so the old text is cleared
        // rather than left under the new day.
        const bool stayed = m_notes.NoteKey() == keyBefore;
        if (stayed) {
            // The old note could not be written: it stays in the editor under its own day.
            if (m_notes.NoteDate().isValid())
                SetCaption(FormatDate(QStringLiteral("dddddd"), m_notes.NoteDate()));
        } else {
            ui_note->clear();
        }
        showError(e.text());
        // True when the open day did change, even though an error was shown.
        return !stayed;
    }
    return true;
}

void TNotePage::Label11Click()
{
    try {
        // A false return from Save shows nothing and does not emit NoteSaved.
        if (m_notes.Save(EditorText::text(ui_note))) {
            Q_EMIT NoteSaved();
            desktop().inform(QStringLiteral("Note saved"));
        }
    } catch (const TError& e) {
        showError(e.text());
    }
}

bool TNotePage::SaveOnExit()
{
    try {
        // The result of Save is ignored; only an exception counts as a failure here.
        m_notes.Save(EditorText::text(ui_note));
        return true;
    } catch (const TError& e) {
        // Only Discard lets the caller close. With no desktop installed, the headless desktop
        // answers DiscardCancel with Cancel, so the program stays open.
        return desktop().ask(e.text() + QStringLiteral("\n\nDiscard the note and close, or "
                                                       "Cancel to keep it open?"),
                             Desktop::Icon::Warning,
                             Desktop::Buttons::DiscardCancel) == Desktop::Answer::Discard;
    }
}

QString TNotePage::SaveOrKeep(const QString& keepFolder, const QDateTime& now)
{
    // Nothing is caught here: whatever TDayNotes::SaveOrKeep throws reaches the caller.
    return m_notes.SaveOrKeep(EditorText::text(ui_note), keepFolder, now);
}

} // namespace fitness
