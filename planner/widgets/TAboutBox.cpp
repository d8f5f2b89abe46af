/*
 * Builds the modal About dialog: the program icon, the title in a larger bold font, the version, a
 * link label and read-only credits above a Close button. The labels and buttons kept as members
 * are the ones the header hands out through its accessors; the picture, title and credits heading
 * are owned only by the dialog. The link does not open by itself: activating it calls
 * TDir::OpenUrl with the configured home page.
 */
#include "planner/widgets/TAboutBox.h"

#include "foundation/PlannerConfig.h"
#include "planner/widgets/Icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace taldrin
{

TAboutBox::TAboutBox(const TConfig& config, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("About"));
    setModal(true);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgPicture"));
    // The icon is drawn at 64 by 64 pixels and kept at the top of the row, so the text column
    // beside it can grow downward.
    picture->setPixmap(PlannerIcon(QStringLiteral("taldrin")).pixmap(64, 64));
    auto* title = new QLabel(QString::fromLatin1(TConfig::kApplicationTitle), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont f = title->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    title->setFont(f);

    m_version = new QLabel(QStringLiteral("Version ") + TConfig::VersionText(), this);
    m_version->setObjectName(QStringLiteral("lblVersion"));

    m_link = new QLabel(this);
    m_link->setObjectName(QStringLiteral("lblLink"));
    // Both URLs are HTML-escaped because the label shows rich text; the home page goes into the
    // href and the short address is what the user reads.
    m_link->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                        .arg(config.HomePageUrl.toHtmlEscaped(), config.ShortUrl.toHtmlEscaped()));
    m_link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // External opening is turned off so that activation reaches only the linkActivated handler
    // below; otherwise Qt would also open the href itself.
    m_link->setOpenExternalLinks(false);
    // The URL is copied out of config so the lambda holds its own string and no reference to a
    // config that may not outlive the dialog.
    const QString home = config.HomePageUrl;
    connect(m_link, &QLabel::linkActivated, this, [home] { TDir::OpenUrl(home); });

    auto* creditsHeading = new QLabel(QStringLiteral("Credits"), this);
    creditsHeading->setObjectName(QStringLiteral("lblCredits"));
    QFont cf = creditsHeading->font();
    cf.setBold(true);
    creditsHeading->setFont(cf);
    m_credits = new QPlainTextEdit(this);
    m_credits->setObjectName(QStringLiteral("memCredits"));
    m_credits->setReadOnly(true);
    m_credits->setPlainText(QStringLiteral(
        "Icons: the desktop's own icon theme where it has a picture, and otherwise the "
        "planner's own icon set, drawn for this program.\n"
        "Built with the Qt toolkit."));

    m_close = new QPushButton(QStringLiteral("C&lose"), this);
    m_close->setObjectName(QStringLiteral("btnClose"));
    // As the default button, Close is what Enter presses; it accepts the dialog.
    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addWidget(m_version);
    texts->addWidget(m_link);
    texts->addStretch(1);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(creditsHeading);
    layout->addWidget(m_credits, 1);
    layout->addLayout(buttons);
    // The dialog is fixed at 380 by 300; the credits box takes the spare height through its
    // stretch factor of 1.
    setFixedSize(380, 300);
}

} // namespace taldrin
