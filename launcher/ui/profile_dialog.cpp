/*
 * Lets the user pick a painter and its Skill, showing the pictures and texts of the one selected.
 * A new list row goes through OnSelectionChanged to the shared ProfileChoice, and ShowPainter then
 * redraws everything from what that object says is shown. The portrait's menu changes the Skill
 * through the same object and refreshes just the badge. Closing the dialog either keeps the choice
 * with Main.ini or restores it, so both ways out must pass through accept or reject.
 */
#include "launcher/ui/profile_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "launcher/core/message_text.h"
#include "launcher/core/profile_pictures.h"
#include "launcher/ui/picture_box.h"
#include "launcher/ui/picture_images.h"
#include "launcher/ui/qt_text.h"
#include "launcher/ui/slot_guard.h"
#include "platform/resource_table.h"
#include "support/settings/ini_file.h"

namespace canvora::launcher::ui {

namespace {

constexpr QSize kPortraitSize(200, 200);
constexpr QSize kBadgeSize(48, 48);
constexpr QSize kSampleArea(316, 216);  // room for the 300 x 200 samples
constexpr int kBadgeInset = 4;
// The command numbers are attached to the menu actions as data. What a triggered action sets is
// the skill its handler captured, 1 or 2.
constexpr int kPreviousSkillCommand = 36000;
constexpr int kHighSkillCommand = 36001;

// The button colour as plain components for the drawing code, matching the background given to the
// portrait and badge boxes.
FaceColour FaceOf(const QWidget& widget) {
    const QColor face = widget.palette().color(QPalette::Button);
    return {face.red(), face.green(), face.blue()};
}

// A font of the widget's own, with the face, weight and a share of its height.
QFont FontLike(const QWidget& widget, const QString& face, QFont::StyleHint hint, QFont::Weight weight,
               double heightShare) {
    QFont font = widget.font();
    font.setFamilies({face});
    font.setStyleHint(hint, QFont::PreferQuality);
    font.setWeight(weight);
    // A QFont has its size in points or in pixels, and the unset one reads as -1, so whichever is
    // set gets scaled. At a share of 0.8, 13 pixels become 10.4 and round to 10; the lower bound
    // of 1 keeps the pixel size valid.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * heightShare);
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * heightShare))));
    return font;
}

// A picture at the box's size in device pixels, for the ACT drawings.
bool MakeDevicePicture(const QWidget& box, qreal ratio, Image& picture) {
    // Sizes are rounded to whole device pixels: a 200-wide box at ratio 1.5 gives a picture 300
    // wide. The same ratio must go to SetPicture, or the result would not fill the box as
    // intended.
    const int width = static_cast<int>(std::lround(box.width() * ratio));
    const int height = static_cast<int>(std::lround(box.height() * ratio));
    return picture.Create(width, height, 24) != 0;
}

}  // namespace

// registry and currentPainter are handed to choice_, which works with them while the dialog is
// open, so the caller must keep both alive. The widgets are children of the dialog or of the
// portrait and are deleted by Qt.
ProfileDialog::ProfileDialog(QWidget* parent, support::PainterRegistry& registry, int& currentPainter,
                             std::string programFolder, std::string mainIniPath)
    : QDialog(parent),
      choice_(registry, currentPainter),
      programFolder_(std::move(programFolder)),
      mainIniPath_(std::move(mainIniPath)) {
    setWindowTitle(TableText(strings::kProfileTitle));
    if (parent) setWindowIcon(parent->windowIcon());

    list_ = new QListWidget(this);
    // Rows follow registry order, so a list row and a painter index are the same number. Sorting
    // the list would break both Select(row) and setCurrentRow(Current()).
    for (int i = 0; i < registry.Count(); ++i) list_->addItem(ToQString(registry[i].name));
    list_->setMinimumWidth(fontMetrics().averageCharWidth() * 16);
    caption_ = new QLabel(this);
    caption_->setTextFormat(Qt::PlainText);
    caption_->setWordWrap(true);
    year_ = new QLabel(QStringLiteral("1995"), this);
    year_->setTextFormat(Qt::PlainText);
    description_ = new QPlainTextEdit(this);
    description_->setReadOnly(true);
    description_->setMinimumWidth(fontMetrics().averageCharWidth() * 36);
    portrait_ = new PictureBox(kPortraitSize, this);
    // As a child of the portrait the badge lies on top of it and moves with it. Its left edge is
    // at 200 - 48 - 4 = 148, which leaves 4 pixels to the top and right edges.
    badge_ = new PictureBox(kBadgeSize, portrait_);
    badge_->move(kPortraitSize.width() - kBadgeSize.width() - kBadgeInset, kBadgeInset);
    sample_ = new PictureBox(kSampleArea, this);
    const QColor face = palette().color(QPalette::Button);
    portrait_->SetBackground(face);
    badge_->SetBackground(face);

    auto* texts = new QVBoxLayout;
    texts->addWidget(caption_);
    texts->addWidget(year_);
    texts->addWidget(description_, 1);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* paint = buttons->addButton(TableText(strings::kProfilePaintButton), QDialogButtonBox::AcceptRole);
    buttons->addButton(TableText(strings::kCancelButton), QDialogButtonBox::RejectRole);
    paint->setDefault(true);
    auto* grid = new QGridLayout(this);
    grid->addWidget(list_, 0, 0, 2, 1);
    grid->addWidget(portrait_, 0, 1, Qt::AlignTop);
    grid->addLayout(texts, 0, 2);
    grid->addWidget(sample_, 1, 1, 1, 2, Qt::AlignCenter);
    grid->addWidget(buttons, 2, 0, 1, 3);
    ApplyFonts();

    connect(buttons, &QDialogButtonBox::accepted, this, &ProfileDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ProfileDialog::reject);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { Guarded([&] { OnSelectionChanged(row); }); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { Guarded([&] { accept(); }); });
    connect(portrait_, &PictureBox::ContextMenuRequested, this,
            [this](const QPoint& point) { Guarded([&] { OpenSkillMenu(point); }); });

    const qreal ratio = devicePixelRatioF();
    // The badge looks the same for each painter, so it is drawn once here; later changes just show
    // or hide it.
    Image badge(VMEM_VIRTUAL);
    if (MakeDevicePicture(*badge_, ratio, badge)) {
        DrawSkillBadge(programFolder_, &CanvoraFindResource, badge, FaceOf(*this));
        badge_->SetPicture(ToQImage(badge), ratio);
    }
    {
        // Setting the row would otherwise emit currentRowChanged and run OnSelectionChanged. The
        // blocker holds that back for the first selection, and ShowPainter is called directly
        // below instead.
        const QSignalBlocker quiet(list_);
        list_->setCurrentRow(choice_.Current());
    }
    ShowPainter();
}

ProfileDialog::~ProfileDialog() = default;

// Each font is derived from the widget's present one, so this must run once per dialog: a second
// call would scale the description again, from 10 points to 8 and then to 6.4.
void ProfileDialog::ApplyFonts() {
    const QString serif = TableText(strings::kSerifFace);
    caption_->setFont(FontLike(*caption_, serif, QFont::Serif, QFont::Bold, 1.0));
    description_->setFont(FontLike(*description_, serif, QFont::Serif, QFont::Normal, 0.8));
    list_->setFont(FontLike(*list_, QStringLiteral("Arial"), QFont::SansSerif, QFont::Bold, 1.0));
    year_->setFont(FontLike(*year_, QStringLiteral("Times New Roman"), QFont::Serif, QFont::Bold, 0.8));
}

// Refreshes all that depends on the painter shown. With no painter the previous contents stay, and
// if the portrait's memory cannot be had the old portrait stays while the rest is updated.
void ProfileDialog::ShowPainter() {
    const support::Painter* painter = choice_.Shown();
    if (!painter) return;
    const qreal ratio = devicePixelRatioF();
    Image portrait(VMEM_VIRTUAL);
    if (MakeDevicePicture(*portrait_, ratio, portrait)) {
        DrawPortrait(programFolder_, PortraitPath(programFolder_, *painter), portrait, FaceOf(*this));
        portrait_->SetPicture(ToQImage(portrait), ratio);
    }
    // A sample that is not valid after reading becomes a null image, which leaves the box with its
    // background and not the previous painter's sample. The ratio of 1.0 makes a sample pixel one
    // widget unit, unlike the portrait, which is made at device pixels.
    Image sample(VMEM_VIRTUAL);
    ReadSample(programFolder_, painter->samplePath, sample);
    sample_->SetPicture(ToQImage(sample), 1.0);
    year_->setText(TableText(strings::kProfileYear, {painter->year}));
    caption_->setText(ToQString(painter->caption));
    description_->setPlainText(ToQString(DescriptionLines(painter->description)));
    UpdateBadge();
}

void ProfileDialog::UpdateBadge() { badge_->setVisible(choice_.ShowsBadge()); }

void ProfileDialog::OnSelectionChanged(int row) {
    if (choice_.Select(row)) ShowPainter();
}

// The marks are taken from the choice when the menu is built, so a menu is good for one showing.
// The caller owns the result, or parent does if one is given.
QMenu* ProfileDialog::MakeSkillMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    const SkillMenuState state = choice_.SkillMenu();
    const auto add = [&](int text, int command, bool checked, bool enabled, int skill) {
        QAction* action = menu->addAction(TableText(text));
        action->setData(command);
        action->setCheckable(true);
        action->setChecked(checked);
        action->setEnabled(enabled);
        // skill is captured by value because the add helper's parameters are gone when the action
        // fires. The Skill is changed at once, before Paint or Cancel, and the badge follows it.
        connect(action, &QAction::triggered, this, [this, skill] {
            Guarded([&] {
                choice_.SetSkill(skill);
                UpdateBadge();
            });
        });
    };
    add(strings::kPreviousSkill, kPreviousSkillCommand, state.previousChecked, state.previousEnabled, 1);
    add(strings::kHighSkill, kHighSkillCommand, state.highChecked, state.highEnabled, 2);
    return menu;
}

void ProfileDialog::OpenSkillMenu(const QPoint& globalPoint) {
    if (!choice_.Shown()) return;
    QMenu* menu = MakeSkillMenu(this);
    // exec() returns after the menu has closed. Deleting it here keeps menus from piling up as
    // children of the dialog with each right click.
    menu->exec(globalPoint);
    delete menu;
}

// Paint and a double click on a painter both end here. The choice is kept before QDialog::accept,
// so it is settled by the time exec() returns to the caller.
void ProfileDialog::accept() {
    Guarded([&] {
        support::IniFile mainIni(mainIniPath_);
        choice_.Keep(mainIni);
    });
    QDialog::accept();
}

// Takes back the Skill changes made through the menu while the dialog was open. Qt sends Esc and
// the window's close button through reject() as well, so they restore too.
void ProfileDialog::reject() {
    Guarded([&] { choice_.Restore(); });
    QDialog::reject();
}

}  // namespace canvora::launcher::ui
