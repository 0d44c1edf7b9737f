/*
 * Animates widgets through opacity effects: fadeIn() fades the widget itself, while growIn() hides
 * it and animates a snapshot laid over it. Both ask motionAllowed() first and leave the widget
 * untouched, plainly visible, when motion is off. Each animation is a child of the effect or
 * picture it drives, so it can't outlive it.
 */
#include "ui/effects.h"

#include <optional>

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QLayout>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPropertyAnimation>
#include <QVariantAnimation>
#include <QWidget>

#include "ui/reduced_motion.h"

namespace velor::ui {

namespace {

bool enabled = true;
// Empty until motionAllowed() has asked the system or setReducedMotion() has answered for it; from
// then on the system isn't asked again.
std::optional<bool> reduced;

// The picture of a widget drawn over it while it grows in. Owns hiding the widget: the widget is
// drawn fully transparent for as long as the picture lives.
class GrowPicture final : public QWidget {
public:
    GrowPicture(QWidget* target, QPixmap picture)
        : QWidget(target->parentWidget()), target_(target), picture_(std::move(picture))
    {
        setObjectName(QStringLiteral("lopLonDan"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(target->geometry());
        auto* hidden = new QGraphicsOpacityEffect(target);
        hidden->setOpacity(0.0);
        // The widget takes ownership of the new effect and deletes its former one, which also ends
        // a fade still running on it.
        target->setGraphicsEffect(hidden);
    }

    ~GrowPicture() override
    {
        // The target may be destroyed before the picture; the QPointer is null by then.
        if (target_ != nullptr) {
            target_->setGraphicsEffect(nullptr);
        }
    }

    void setProgress(double progress)
    {
        progress_ = progress;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setOpacity(progress_);
        // Progress runs from 0 to 1 and drives both opacity and scale: at 0 a picture 1000 pixels
        // wide is drawn 985 wide, at 0.5 it is 992.5. Moving the origin to the centre and back
        // makes it grow evenly on all sides.
        const double scale = kGrowFrom + (1.0 - kGrowFrom) * progress_;
        const QPointF centre(width() / 2.0, height() / 2.0);
        painter.translate(centre);
        painter.scale(scale, scale);
        painter.translate(-centre);
        painter.drawPixmap(QPointF(0.0, 0.0), picture_);
    }

private:
    QPointer<QWidget> target_;
    QPixmap picture_;
    double progress_ = 0.0;
};

}  // namespace

void setEffectsEnabled(bool on)
{
    enabled = on;
}

bool effectsEnabled()
{
    return enabled;
}

void setReducedMotion(bool on)
{
    reduced = on;
}

bool motionAllowed()
{
    if (!enabled) {
        return false;
    }
    if (!reduced) {
        reduced = systemAsksForReducedMotion();
    }
    return !*reduced;
}

QEasingCurve settlingCurve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The curve starts implicitly at (0, 0); these are its two control points and its end.
    curve.addCubicBezierSegment(QPointF(0.2, 0.8), QPointF(0.2, 1.0), QPointF(1.0, 1.0));
    return curve;
}

void fadeIn(QWidget* widget)
{
    if (widget == nullptr || !motionAllowed()) {
        return;
    }
    auto* effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(0.0);
    widget->setGraphicsEffect(effect);
    auto* animation = new QPropertyAnimation(effect, "opacity", effect);
    animation->setDuration(kMotionMs);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(settlingCurve());
    // Drawing through the effect costs time, so it goes as soon as the fade is over.
    QObject::connect(animation, &QPropertyAnimation::finished, widget,
                     [widget] { widget->setGraphicsEffect(nullptr); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void growIn(QWidget* widget)
{
    if (widget == nullptr || widget->parentWidget() == nullptr || !motionAllowed()) {
        return;
    }
    QWidget* parent = widget->parentWidget();
    // The picture must show the widget at the place and size the layout gives it.
    if (parent->layout() != nullptr) {
        parent->layout()->activate();
    }
    // A widget replaced in the middle of its motion takes its picture along.
    for (QWidget* old :
         parent->findChildren<QWidget*>(QStringLiteral("lopLonDan"), Qt::FindDirectChildrenOnly)) {
        // Deleted at once, not later: the destructor clears the target's effect, and for the same
        // widget a late call would strip the effect of the new picture and uncover the widget
        // beneath it.
        delete old;
    }
    // The snapshot is taken before the constructor runs, while the widget is still opaque.
    auto* picture = new GrowPicture(widget, widget->grab());
    // The picture is a child of the widget's parent, so it wouldn't go with the widget by itself.
    QObject::connect(widget, &QObject::destroyed, picture, &QObject::deleteLater);
    picture->show();
    picture->raise();
    auto* animation = new QVariantAnimation(picture);
    animation->setDuration(kMotionMs);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(settlingCurve());
    QObject::connect(animation, &QVariantAnimation::valueChanged, picture,
                     [picture](const QVariant& value) { picture->setProgress(value.toDouble()); });
    QObject::connect(animation, &QVariantAnimation::finished, picture, &QObject::deleteLater);
    animation->start();
}

}  // namespace velor::ui
