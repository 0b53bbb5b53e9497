// Draws the splash window's picture: a freshly mown lawn under a morning sky.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>

namespace {

void drawSky(QPainter& p, const QRect& area)
{
    QLinearGradient sky(0, 0, 0, area.height() * 0.6);
    sky.setColorAt(0, QColor(70, 130, 200));
    sky.setColorAt(1, QColor(200, 228, 245));
    p.fillRect(area, sky);

    QRadialGradient sun(QPointF(area.width() * 0.78, area.height() * 0.2), 28);
    sun.setColorAt(0, QColor(255, 250, 210));
    sun.setColorAt(0.55, QColor(255, 226, 120));
    sun.setColorAt(1, QColor(255, 226, 120, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(QPointF(area.width() * 0.78, area.height() * 0.2), 28, 28);
}

void drawHills(QPainter& p, const QRect& area)
{
    const qreal w = area.width();
    const qreal h = area.height();
    QPainterPath far;
    far.moveTo(0, h * 0.52);
    far.cubicTo(w * 0.25, h * 0.38, w * 0.45, h * 0.5, w * 0.65, h * 0.44);
    far.cubicTo(w * 0.8, h * 0.4, w * 0.9, h * 0.46, w, h * 0.42);
    far.lineTo(w, h);
    far.lineTo(0, h);
    p.setBrush(QColor(104, 150, 88));
    p.drawPath(far);
}

void drawLawn(QPainter& p, const QRect& area)
{
    const qreal w = area.width();
    const qreal h = area.height();
    QPainterPath lawn;
    lawn.moveTo(0, h * 0.6);
    lawn.cubicTo(w * 0.35, h * 0.52, w * 0.7, h * 0.62, w, h * 0.56);
    lawn.lineTo(w, h);
    lawn.lineTo(0, h);
    p.save();
    p.setClipPath(lawn);
    p.fillRect(area, QColor(76, 150, 60));
    // Mowing stripes converge towards the horizon.
    const int stripes = 9;
    for (int i = 0; i < stripes; i += 2) {
        QPolygonF stripe;
        stripe << QPointF(w * 0.35 + (i - stripes / 2.0) * 14, h * 0.5)
               << QPointF(w * 0.35 + (i + 1 - stripes / 2.0) * 14, h * 0.5)
               << QPointF(-w * 0.4 + (i + 1) * w * 1.8 / stripes, h)
               << QPointF(-w * 0.4 + i * w * 1.8 / stripes, h);
        p.setBrush(QColor(108, 178, 84));
        p.drawPolygon(stripe);
    }
    p.restore();
}

void drawTree(QPainter& p, QPointF base, qreal size)
{
    p.setBrush(QColor(100, 70, 45));
    p.drawRect(QRectF(base.x() - size * 0.08, base.y() - size * 0.5, size * 0.16, size * 0.5));
    p.setBrush(QColor(46, 102, 50));
    p.drawEllipse(QPointF(base.x(), base.y() - size * 0.75), size * 0.42, size * 0.38);
    p.setBrush(QColor(60, 122, 58));
    p.drawEllipse(QPointF(base.x() - size * 0.12, base.y() - size * 0.85), size * 0.24, size * 0.2);
}

void drawFence(QPainter& p, const QRect& area)
{
    p.setPen(QPen(QColor(245, 245, 240), 2));
    const qreal y = area.height() * 0.5;
    for (int x = 6; x < area.width() * 0.45; x += 10)
        p.drawLine(QPointF(x, y + 2 - x * 0.03), QPointF(x, y - 8 - x * 0.03));
    p.drawLine(QPointF(4, y - 4), QPointF(area.width() * 0.45, y - 4 - area.width() * 0.45 * 0.03));
    p.setPen(Qt::NoPen);
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_splash_picture OUTPUT.bmp\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[argc - 1]);
    QImage picture(240, 180, QImage::Format_RGB32);
    const QRect area = picture.rect();
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        drawSky(p, area);
        drawHills(p, area);
        drawFence(p, area);
        drawLawn(p, area);
        drawTree(p, QPointF(area.width() * 0.86, area.height() * 0.62), 70);
        drawTree(p, QPointF(area.width() * 0.1, area.height() * 0.56), 40);
    }
    QDir().mkpath(QFileInfo(output).absolutePath());
    return picture.convertToFormat(QImage::Format_RGB888).save(output, "BMP") ? 0 : 1;
}
