/*
 * Builds the band along the top: a date bar with back and forward buttons around a calendar date
 * picker, nine picture buttons each with a caption label, and a heading. Clicks and picked dates
 * leave the band only as its signals, and each picture button reports its own 1-based number. The
 * date bar, the heading and the last three picture buttons start hidden. The pictures, captions
 * and heading are placed by hand in Lay from the window width and the date bar's width, so Lay
 * must run after construction and again whenever the width changes.
 */
#include "planner/widgets/TTopBand.h"

#include "planner/ButtonLayout.h"
#include "planner/widgets/Icons.h"
#include "planner/widgets/TElidedLabel.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

namespace taldrin
{

namespace
{

constexpr int kPictureWidth = 52;
constexpr int kPictureHeight = 46;
constexpr int kPictureTop = 4;
// Captions start one pixel below the buttons: 4 + 46 + 1 = 51.
constexpr int kCaptionTop = kPictureTop + kPictureHeight + 1;

// The name goes into object names, the caption into the label and the accessible name, the hint
// into the tooltip, and the icon into PlannerIcon.
struct PictureButtonInfo {
    const char* name;
    const char* caption;
    const char* hint;
    const char* icon;
};

// Table order sets each button's number, k = index + 1, used by PictureClicked, PictureButton and
// SetCaption.
const PictureButtonInfo kPictureButtons[kPictureButtonCount] = {
    {"ToDo", "To Do", "To Do", "todo"},
    {"Schedule", "Schedule", "Schedule", "schedule"},
    {"Costs", "Costs", "Costs", "costs"},
    {"TimeTrack", "Time Track", "Time Track", "timetrack"},
    {"Notes", "Notes", "Notes", "notes"},
    {"Diet", "Diet & Exercise", "Diet Diary", "diet"},
    {"Plans", "My Plans", "My Plans", "plans"},
    {"Decisions", "My Decisions", "My Decisions", "decisions"},
    {"Files", "Files", "Files", "files"},
};

// Shown by the start-up only.
constexpr int kProgramButtons[] = {6, 7, 8};

} // namespace

TTopBand::TTopBand(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("topBand"));
    setFixedHeight(kHeight);
    // The Window colour set below is only painted because auto-fill is on.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF7, 0xF9, 0xFC));
    setPalette(pal);

    m_dateBar = new QWidget(this);
    m_dateBar->setObjectName(QStringLiteral("dateBar"));
    auto* bar = new QHBoxLayout(m_dateBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(4);
    auto* prev = new QToolButton(m_dateBar);
    prev->setObjectName(QStringLiteral("btnPrev"));
    prev->setText(QStringLiteral("<"));
    prev->setToolTip(QStringLiteral("One day back (Alt+Left)"));
    prev->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    auto* next = new QToolButton(m_dateBar);
    next->setObjectName(QStringLiteral("btnNext"));
    next->setText(QStringLiteral(">"));
    next->setToolTip(QStringLiteral("One day on (Alt+Right)"));
    next->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    for (QToolButton* b : {prev, next}) {
        b->setAutoRaise(true);
        QFont f = b->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 3);
        b->setFont(f);
        b->setFixedSize(26, 28);
    }
    m_datePicker = new QDateEdit(m_dateBar);
    m_datePicker->setObjectName(QStringLiteral("DatePicker"));
    m_datePicker->setDisplayFormat(QStringLiteral("MMMM d, yyyy"));
    m_datePicker->setCalendarPopup(true);
    m_datePicker->setMinimumDate(QDate(1899, 12, 30));
    m_datePicker->setFixedWidth(180);
    m_datePicker->setFixedHeight(28);
    bar->addWidget(prev);
    bar->addWidget(m_datePicker);
    bar->addWidget(next);
    // The bar's size is fixed from its layout's hint so Lay can read its width. It is centred
    // vertically by hand: (84 - height) / 2.
    m_dateBar->setFixedSize(m_dateBar->sizeHint());
    m_dateBar->move(kDateBarLeft, (kHeight - m_dateBar->height()) / 2);
    m_dateBar->hide();
    connect(prev, &QToolButton::clicked, this, &TTopBand::PrevClicked);
    connect(next, &QToolButton::clicked, this, &TTopBand::NextClicked);
    // SetDate blocks this signal, so only a date the user changes becomes DatePicked.
    connect(m_datePicker, &QDateEdit::dateChanged, this, &TTopBand::DatePicked);

    for (int i = 0; i < kPictureButtonCount; ++i) {
        const PictureButtonInfo& info = kPictureButtons[i];
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(info.name) + QStringLiteral("_Icon"));
        button->setIcon(PlannerIcon(QString::fromLatin1(info.icon)));
        button->setIconSize(QSize(40, 40));
        button->setFixedSize(kPictureWidth, kPictureHeight);
        button->setAutoRaise(true);
        button->setToolTip(QString::fromLatin1(info.hint));
        button->setAccessibleName(QString::fromLatin1(info.caption));
        button->setFocusPolicy(Qt::TabFocus);
        // Each lambda captures its own copy of k, so button i emits i + 1 and not the loop's final
        // value.
        const int k = i + 1;
        connect(button, &QToolButton::clicked, this, [this, k] { Q_EMIT PictureClicked(k); });
        auto* caption = new TElidedLabel(this);
        caption->setText(QString::fromLatin1(info.caption));
        caption->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(info.name));
        caption->setAlignment(Qt::AlignHCenter);
        m_pictures << button;
        m_captions << caption;
    }
    for (int k : kProgramButtons) {
        // The numbers are 1-based, hence k - 1 to reach the list index.
        m_pictures.at(k - 1)->hide();
        m_captions.at(k - 1)->hide();
    }

    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("lblHeading"));
    m_heading->setTextFormat(Qt::PlainText);
    QFont hf = m_heading->font();
    hf.setPointSize(16);
    hf.setBold(true);
    m_heading->setFont(hf);
    m_heading->setStyleSheet(QStringLiteral("color: #2f5d8a;"));
    // Lay shows the heading only once it has text and room.
    m_heading->hide();
}

void TTopBand::SetDate(const QDate& day)
{
    // The blocker silences dateChanged until it goes out of scope, so setting the day emits no
    // DatePicked.
    const QSignalBlocker block(m_datePicker);
    m_datePicker->setDate(day);
}

void TTopBand::SetCaption(int k, const QString& text)
{
    // PictureCaption gives null for k outside 1..9, and then nothing happens.
    if (QLabel* caption = PictureCaption(k))
        caption->setText(text);
}

void TTopBand::ResetCaptions()
{
    for (int i = 0; i < kPictureButtonCount; ++i)
        m_captions.at(i)->setText(QString::fromLatin1(kPictureButtons[i].caption));
}

void TTopBand::ShowProgramButtons()
{
    for (int k : kProgramButtons) {
        m_pictures.at(k - 1)->show();
        m_captions.at(k - 1)->show();
    }
}

QString TTopBand::Heading() const
{
    return m_heading->text();
}

void TTopBand::SetHeading(const QString& text)
{
    m_heading->setText(text);
}

void TTopBand::Lay(int windowWidth)
{
    // LayPictureRow supplies each button's left edge and the slot width from the window width and
    // the date bar's width.
    const PictureRowLayout row = LayPictureRow(windowWidth, m_dateBar->width(), kPictureWidth);
    for (int i = 0; i < kPictureButtonCount; ++i) {
        QToolButton* button = m_pictures.at(i);
        QLabel* caption = m_captions.at(i);
        button->move(row.buttonLeft.at(i), kPictureTop);
        // A caption wider than its slot is shortened rather than run into its neighbours.
        caption->adjustSize();
        // The width is min(natural, max(52, slot + 6)). With slot 60, a 90-pixel caption shrinks
        // to 66 and a 40-pixel one stays 40. A slot under 46 still allows 52.
        caption->resize(qMin(caption->width(), qMax(kPictureWidth, row.slot + 6)),
                        caption->height());
        // CaptionLeft sets the caption's left edge from its button's left edge and width and from
        // the caption's width.
        caption->move(CaptionLeft(button->x(), button->width(), caption->width()), kCaptionTop);
    }
    m_heading->adjustSize();
    const int left = HeadingLeft(windowWidth, m_heading->width());
    m_heading->move(left, (kHeight - m_heading->height()) / 2);
    const QToolButton* files = m_pictures.at(kPictureButtonCount - 1);
    // The heading shows only with text and when HeadingVisible accepts its left edge against the
    // right edge of the Files button, the row's last button.
    m_heading->setVisible(!m_heading->text().isEmpty() &&
                          HeadingVisible(left, files->x() + files->width()));
}

} // namespace taldrin
