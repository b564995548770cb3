/*
 * Shows the product's information box, whose only content is a picture drawn in code rather than
 * loaded from a file. The window is registered by name as modal, and its constructor places a
 * label and fills it from informationPicture(). That function is static, so the picture can also
 * be had without a window.
 */
#include "shell/about.h"

#include "platform/ui/geometry.h"
#include "platform/ui/windowlook.h"
#include "platform/ui/windowregistry.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace meridex {

namespace {

const bool registeredAbout =
    WindowRegistry::add(QStringLiteral("About"), WindowKind::Modal, [] { return new About; });

const QString ProductName = QStringLiteral("Meridex");
const QColor DarkTeal(0, 64, 64);

} // namespace

About::About()
{
    // The constant exists for the registration its initialiser performs; this mention only keeps
    // it from being reported as unused.
    Q_UNUSED(registeredAbout);
    setWindowTitle(ProductName);
    removeMinMaxButtons(this);
    setBackground(this, DarkTeal);
    setFixedSize(sizeFromTwips(9090, 6090));

    Picture1 = new QLabel(this);
    // The label leaves a margin of the window's colour: 50 twips at the left and top, and 9090 -
    // 50 - 9000 = 40 at the right.
    placeTwips(Picture1, 50, 50, 9000, 6000);
    Picture1->setPixmap(informationPicture());
    Picture1->setAlignment(Qt::AlignCenter);
}

QPixmap About::informationPicture()
{
    QPixmap picture(601, 401);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, picture.height());
    sky.setColorAt(0.0, QColor(0, 112, 112));
    // The gradient ends in the window's own background colour, so the picture's lower edge runs
    // into the margin.
    sky.setColorAt(1.0, DarkTeal);
    // A new QPixmap has undefined content, so the fill must cover the whole rectangle before
    // anything else is drawn.
    painter.fillRect(picture.rect(), sky);

    // The logo: a compass-like mark of four meridians crossing at the centre of a ring.
    const QPointF centre(300, 150);
    painter.setPen(QPen(QColor(230, 245, 245), 6));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 80, 80);
    painter.setPen(QPen(QColor(230, 245, 245), 3));
    // The values are horizontal radii with the height fixed at 80: 0 gives a vertical line, 30 and
    // 60 give ellipses 60 and 120 pixels wide inside the ring.
    for (const qreal width : {0.0, 30.0, 60.0})
        painter.drawEllipse(centre, width, 80);
    painter.drawLine(centre - QPointF(80, 0), centre + QPointF(80, 0));
    QPainterPath needle;
    // The needle runs from y = 50 to y = 250, 20 pixels beyond the ring at each end, and stops
    // where the name's rectangle begins.
    needle.moveTo(centre + QPointF(0, -100));
    needle.lineTo(centre + QPointF(12, 0));
    needle.lineTo(centre + QPointF(0, 100));
    needle.lineTo(centre + QPointF(-12, 0));
    needle.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(240, 180, 60));
    painter.drawPath(needle);

    painter.setPen(Qt::white);
    QFont name = twipsFont(QStringLiteral("Arial"), 36, true, false);
    painter.setFont(name);
    painter.drawText(QRectF(0, 250, picture.width(), 70), Qt::AlignCenter, ProductName);
    painter.setFont(twipsFont(QStringLiteral("Arial"), 11, false, true));
    painter.setPen(QColor(200, 230, 230));
    painter.drawText(QRectF(0, 320, picture.width(), 30), Qt::AlignCenter,
                     QStringLiteral("Accounting, trading and light manufacturing"));
    return picture;
}

} // namespace meridex
