#include "ProductPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace migwizard {

namespace {

const QColor Night(11, 27, 52);
const QColor Deep(19, 60, 99);
const QColor Teal(32, 178, 160);
const QColor Steel(148, 160, 176);

void PaintBackground(QPainter& painter, const QRect& area) {
  QLinearGradient gradient(area.topLeft(), area.bottomRight());
  gradient.setColorAt(0.0, Night);
  gradient.setColorAt(0.65, Deep);
  gradient.setColorAt(1.0, Teal.darker(170));
  painter.fillRect(area, gradient);
  // Faint rings behind the drums.
  painter.setPen(QPen(QColor(255, 255, 255, 22), 1.0));
  for (int radius = 30; radius <= 110; radius += 16)
    painter.drawEllipse(QPointF(area.center().x(), 140), radius, radius);
}

// A database drum: a cylinder seen from slightly above, with two bands.
void PaintDrum(QPainter& painter, const QRectF& box, const QColor& colour) {
  const qreal lid = box.height() / 4;
  QLinearGradient side(box.topLeft(), box.topRight());
  side.setColorAt(0.0, colour.darker(150));
  side.setColorAt(0.45, colour.lighter(125));
  side.setColorAt(1.0, colour.darker(170));
  QPainterPath body;
  body.moveTo(box.left(), box.top() + lid / 2);
  body.lineTo(box.left(), box.bottom() - lid / 2);
  body.arcTo(QRectF(box.left(), box.bottom() - lid, box.width(), lid), 180, 180);
  body.lineTo(box.right(), box.top() + lid / 2);
  painter.setPen(QPen(colour.darker(200), 1.0));
  painter.setBrush(side);
  painter.drawPath(body);
  painter.setBrush(Qt::NoBrush);
  for (qreal band : {box.height() / 3, box.height() * 2 / 3})
    painter.drawArc(QRectF(box.left(), box.top() + band - lid / 2, box.width(), lid), 180 * 16,
                    180 * 16);
  painter.setBrush(colour.lighter(140));
  painter.drawEllipse(QRectF(box.left(), box.top(), box.width(), lid));
}

void PaintArrow(QPainter& painter, qreal x, qreal top, qreal bottom) {
  painter.setPen(QPen(Teal.lighter(130), 3.0, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(x, top), QPointF(x, bottom - 6));
  QPainterPath head;
  head.moveTo(x - 8, bottom - 10);
  head.lineTo(x + 8, bottom - 10);
  head.lineTo(x, bottom);
  head.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.setBrush(Teal.lighter(130));
  painter.drawPath(head);
}

void PaintGlow(QPainter& painter, const QPointF& centre) {
  QRadialGradient glow(centre, 48);
  glow.setColorAt(0.0, QColor(Teal.red(), Teal.green(), Teal.blue(), 120));
  glow.setColorAt(1.0, QColor(Teal.red(), Teal.green(), Teal.blue(), 0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(glow);
  painter.drawEllipse(centre, 48, 48);
}

void PaintText(QPainter& painter, const QRect& box, const QString& text, int pixelSize, bool bold,
               const QColor& colour) {
  QFont font = painter.font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setLetterSpacing(QFont::AbsoluteSpacing, bold ? 2.0 : 0.5);
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter, text);
}

}  // namespace

TProductPicture::TProductPicture(QWidget* parent) : QWidget(parent) {
  setFixedSize(PictureWidth, PictureHeight);
}

void TProductPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRect area = rect();
  PaintBackground(painter, area);
  PaintText(painter, QRect(0, 10, width(), 28), "ZYNTRA", 19, true, Qt::white);
  painter.fillRect(QRect(30, 40, width() - 60, 2), Teal);
  PaintDrum(painter, QRectF(38, 62, 44, 46), Steel);
  PaintArrow(painter, width() / 2.0, 116, 146);
  PaintGlow(painter, QPointF(width() / 2.0, 178));
  PaintDrum(painter, QRectF(34, 154, 52, 54), Teal);
  PaintText(painter, QRect(0, 214, width(), 18), "Migration", 13, false, Qt::white);
  PaintText(painter, QRect(0, 230, width(), 18), "Wizard", 13, false, QColor(190, 235, 228));
}

}  // namespace migwizard
