/*
 * Builds the servo map. It loads the position list and creates one KvRavikSliderView per
 * placement, in servo order, then adds the legend label. On every resize it lays them out through
 * KvRavikMapGeometry. The picture is drawn into the same picture frame. A change in connection
 * state only swaps the image name and repaints that frame, and language changes show or hide the
 * legend.
 */
#include "KvRavikPanView.h"

#include "Base/KvNotificationCenter.h"
#include "Base/LanguageSelection.h"
#include "Classes/Logic/console/KvTags.h"
#include "Classes/View/factory/KvViewInit.h"
#include "Classes/View/image/KvToolsImages.h"
#include "Classes/View/ravik/KvRavikMapGeometry.h"
#include "Classes/View/ravik/KvRavikSliderView.h"

#include <QLabel>
#include <QPainter>

namespace Geometry = KvRavikMapGeometry;

namespace {

constexpr int kLegendLeft = 10;
// For example, a map 700 high puts the legend's centre at 420.
constexpr qreal kLegendCentre = 1.2; // times the map's vertical centre

} // namespace

// array is filled in the initialiser list, before the body reads it.
KvRavikPanView::KvRavikPanView(KvSliderTextFieldViewDelegate *delegate, QWidget *parent)
    : QWidget(parent), array(KvRavikSliderModel::getNodesInfo())
{
    // This first pass supplies only the IDs and titles; frames come from placeControls once the
    // layout runs.
    const QList<Geometry::Placement> placed =
        Geometry::placements(array, Geometry::pictureFrame(size()));
    for (const Geometry::Placement &place : placed) {
        // The field's tag is the servo-field base plus the servo ID, and the visible title reads
        // "ID:" and the ID.
        auto *control = new KvRavikSliderView(
            KvTags::kTagServoFieldBase + place.servoId,
            QStringLiteral("ID:%1").arg(place.servoId), delegate, place.leftTitle,
            place.rightTitle, this);
        controls.append(control);
    }
    legend = KvViewInit::wrappingLabelWithString(kLegend, this);
    legend->adjustSize();
    connect(KvNotificationCenter::defaultCenter(),
            &KvNotificationCenter::KvChangeLanguageNotification, this,
            [this](QObject *) { changeLanguage(); });
    // Called once here so the legend matches the stored language before any notification arrives.
    changeLanguage();
    placeControls();
}

void KvRavikPanView::showConnected(bool connected)
{
    image = connected ? kConnectedImage : kDisconnectedImage;
    // Only the image changes, so only the picture's area is repainted.
    update(Geometry::pictureFrame(size()));
}

void KvRavikPanView::changeLanguage()
{
    legend->setVisible(LanguageSelection::storedName() == LanguageSelection::kEnglish);
}

void KvRavikPanView::placeControls()
{
    const QList<Geometry::Placement> placed =
        Geometry::placements(array, Geometry::pictureFrame(size()));
    // Both bounds are checked, so a placement list and a control list of different lengths cannot
    // index past either one.
    for (qsizetype i = 0; i < placed.size() && i < controls.size(); ++i)
        controls[i]->setGeometry(placed[i].frame);
    // Vertically centres the legend on 0.6 of the map height, a fixed distance from the left edge.
    legend->move(kLegendLeft, int(height() / 2.0 * kLegendCentre) - legend->height() / 2);
}

void KvRavikPanView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Uses the frame placeControls used, so the picture lies under its controls.
    KvTools::drawImageNamed(painter, image, Geometry::pictureFrame(size()));
}

void KvRavikPanView::resizeEvent(QResizeEvent *event)
{
    // The base handler runs first; the controls then follow the new size.
    QWidget::resizeEvent(event);
    placeControls();
}
