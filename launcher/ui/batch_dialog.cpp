/*
 * Edits one batch record through three linked lists, inputs, painters and adjust files, together
 * with the output options, and turns it into a job queue. What is selected in the inputs decides
 * the painters shown, and the painters decide the adjust files, so updates run in that order.
 * BuildJobs derives queue_ from the record, and accept shows those jobs for confirmation before
 * the dialog closes. While filling_ is set, the selection and field handlers ignore signals raised
 * by the code's own changes. Setting hover_ to -1 before ShowSummary forces the status line to be
 * rebuilt.
 */
#include "launcher/ui/batch_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "launcher/core/batch_dialog_rules.h"
#include "launcher/core/batch_estimates.h"
#include "launcher/core/batch_file.h"
#include "launcher/core/batch_job_texts.h"
#include "launcher/core/launch_settings.h"
#include "launcher/core/launch_strings.h"
#include "launcher/core/message_text.h"
#include "launcher/ui/batch_job_dialog.h"
#include "launcher/ui/batch_output_folder.h"
#include "launcher/ui/file_dialogs.h"
#include "launcher/ui/help_viewer.h"
#include "launcher/ui/launch_application.h"
#include "launcher/ui/launch_messages.h"
#include "launcher/ui/main_frame.h"
#include "launcher/ui/qt_text.h"
#include "launcher/ui/slot_guard.h"
#include "platform/file_replace.h"
#include "platform/plain_files.h"

namespace canvora::launcher::ui {

namespace {

constexpr int kBatchHelpTopic = 2800;

// The dialog's commands (its menu bar and context menus).
struct DialogCommand {
    int id;
    const char* text;
};
// The constructor cuts this table into menus by position: entries 0 to 3 are File, 4 to 11 Filter,
// 12 to 15 Adjust and 16 to 17 Settings. Adding or moving an entry means changing those spans too.
constexpr DialogCommand kDialogCommands[] = {
    {33107, "&New..."},        {33100, "&Add..."},          {33101, "&Delete"},     {33102, "&Select All"},
    {33111, "&Watercolors"},   {33112, "&Oil Paintings"},   {33113, "&Pastels"},    {33114, "Wood&block"},
    {33115, "&Mixed Media"},   {33116, "&Depictive"},       {33117, "&Expressive"}, {33106, "Select &All"},
    {33108, "&New..."},        {33103, "&Add..."},          {33104, "&Delete"},     {33105, "&Select All"},
    {33109, "&Open..."},       {33110, "Save &As..."},
};

// The position in this list is what the record stores as outputFormat, so the order is part of the
// saved setting.
const char* const kFormats[] = {".*", ".bmp", ".jpg", ".tif", ".png"};

QListWidget* MultiList(QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The list then emits a signal for a right click instead of passing it up to the dialog, whose
    // own context menu is a different one.
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    list->setMouseTracking(true);
    // Without tracking, move events come only while a button is held down, and HoverOver would not
    // follow a free pointer.
    list->viewport()->setMouseTracking(true);
    return list;
}

// A path without a slash is returned whole; "/pictures/lake.png" gives "lake.png".
std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

BatchDialog::BatchDialog(QWidget* parent, LaunchApplication& app)
    : QDialog(parent), app_(app), settings_(std::make_unique<BatchSettings>()) {
    setWindowTitle(TableText(strings::kBatchTitle));
    setWindowIcon(app_.Icon(MainFrame::kNormalIcon));

    inputs_ = MultiList(this);
    painters_ = MultiList(this);
    adjust_ = MultiList(this);
    // The order here has to match the two field lists, the one wired to the toggles below and the
    // one in Refresh, since all three are joined by index. EnableControls also relies on the close
    // option being number 3.
    const int optionTexts[] = {strings::kBatchAlert, strings::kBatchBackground, strings::kBatchSaveOutput,
                               strings::kBatchCloseFiles};
    for (int i = 0; i < 4; ++i) options_[i] = new QCheckBox(TableText(optionTexts[i]), this);
    auto* browse = new QPushButton(TableText(strings::kBatchOutputFolder), this);
    folder_ = new QLineEdit(this);
    folder_->setMaxLength(kBatchPathBytes - 1);
    format_ = new QComboBox(this);
    for (const char* format : kFormats) format_->addItem(format);
    status_ = new QLabel(this);
    status_->setFrameShape(QFrame::StyledPanel);
    status_->setMinimumWidth(360);

    auto* menuBar = new QMenuBar(this);
    fileMenu_ = menuBar->addMenu("&File");
    filterMenu_ = menuBar->addMenu("F&ilter");
    adjustMenu_ = menuBar->addMenu("&Adjust");
    settingsMenu_ = menuBar->addMenu("&Settings");
    const std::pair<QMenu*, std::pair<int, int>> spans[] = {
        {fileMenu_, {0, 4}}, {filterMenu_, {4, 12}}, {adjustMenu_, {12, 16}}, {settingsMenu_, {16, 18}}};
    for (const auto& [menu, span] : spans)
        for (int i = span.first; i < span.second; ++i) {
            const int id = kDialogCommands[i].id;
            // This one sets the select-all entry apart from the painter groups above it.
            if (id == 33106) menu->addSeparator();
            menu->addAction(kDialogCommands[i].text, this, [this, id] { Guarded([&] { RunCommand(id); }); });
        }

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(TableText(strings::kBatchInputLabel), this), 0, 0);
    grid->addWidget(new QLabel(TableText(strings::kBatchFilterLabel), this), 0, 1);
    grid->addWidget(new QLabel(TableText(strings::kBatchAdjustLabel), this), 0, 2);
    grid->addWidget(inputs_, 1, 0);
    grid->addWidget(painters_, 1, 1);
    grid->addWidget(adjust_, 1, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 2);

    auto* output = new QGridLayout;
    for (int i = 0; i < 4; ++i) output->addWidget(options_[i], i / 2, i % 2);
    output->addWidget(browse, 2, 0);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folder_, 1);
    folderRow->addWidget(format_);
    output->addLayout(folderRow, 2, 1);
    output->setColumnStretch(1, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->button(QDialogButtonBox::Help)->setText("?");
    buttons->button(QDialogButtonBox::Help)->setIcon(QIcon());

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(grid, 1);
    layout->addLayout(output);
    layout->addWidget(status_);
    layout->addWidget(buttons);
    resize(720, 480);

    // An item view gets its mouse events on the viewport, so a filter on the list itself would
    // miss them.
    for (QListWidget* list : {inputs_, painters_, adjust_}) list->viewport()->installEventFilter(this);
    connect(inputs_, &QListWidget::itemSelectionChanged, this, [this] { Guarded([&] { OnInputSelection(); }); });
    connect(painters_, &QListWidget::itemSelectionChanged, this, [this] { Guarded([&] { OnPainterSelection(); }); });
    connect(adjust_, &QListWidget::itemSelectionChanged, this, [this] { Guarded([&] { OnAdjustSelection(); }); });
    // The context menus are the menu bar's own menus, so a command picked in either place reaches
    // RunCommand the same way.
    const std::pair<QListWidget*, QMenu*> contextMenus[] = {{inputs_, fileMenu_}, {painters_, filterMenu_},
                                                            {adjust_, adjustMenu_}};
    for (const auto& [list, menu] : contextMenus)
        connect(list, &QListWidget::customContextMenuRequested, this, [list, menu](const QPoint& point) {
            Guarded([&] { menu->exec(list->viewport()->mapToGlobal(point)); });
        });
    // These pointers stay good for the dialog's life because loading and resetting write into the
    // same BatchSettings object. Replacing the object itself would leave the toggles writing to
    // freed memory.
    std::int32_t* const fields[] = {&settings_->alertOnCompletion, &settings_->runInBackground,
                                    &settings_->saveOutput, &settings_->closeAfterSaving};
    for (int i = 0; i < 4; ++i)
        connect(options_[i], &QCheckBox::toggled, this, [this, field = fields[i]](bool on) {
            Guarded([&] {
                // Refresh sets the boxes one after another, and each change raises this signal;
                // the record already holds those values.
                if (filling_) return;
                *field = on ? 1 : 0;
                EnableControls();
            });
        });
    connect(format_, &QComboBox::currentIndexChanged, this, [this](int index) {
        Guarded([&] {
            // A combo box reports -1 when nothing is current, which is no format to store.
            if (filling_ || index < 0) return;
            settings_->outputFormat = index;
            BuildJobs();
            EnableControls();
        });
    });
    connect(folder_, &QLineEdit::textChanged, this, [this](const QString& text) {
        Guarded([&] {
            // Typing changes only the record. The queue gets the new folder at its next rebuild,
            // at the latest in accept.
            if (!filling_) SetFieldText(settings_->outputFolder, ToStdString(text));
        });
    });
    connect(browse, &QPushButton::clicked, this, [this] {
        Guarded([&] {
            const std::optional<std::string> chosen = CurrentFileDialogs().ChooseFolder(
                this, TableText(strings::kSaveFolderTitle), app_.Settings().openFolder);
            // No answer means the choice was cancelled, and the folder stays.
            if (!chosen) return;
            SetFieldText(settings_->outputFolder, *chosen);
            // Read back from the record, so that the line shows what the field really holds.
            folder_->setText(ToQString(FieldText(settings_->outputFolder)));
        });
    });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Guarded([&] { accept(); }); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { Guarded([&] { reject(); }); });
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [this] { Guarded([&] { ShowHelpTopic(app_.ProgramFolder(), kBatchHelpTopic); }); });

    // The record as the last batch left it, or fresh.
    lastPath_ = app_.LastBatchPath();
    const std::vector<int> ids = RegistryIds();
    if (lastPath_.empty() || !LoadBatchFile(lastPath_, ids, *settings_)) *settings_ = BatchSettings{};
    const support::PainterRegistry& registry = app_.Registry();
    // Rows are added in registry order, so a row number is also the registry index and the bit in
    // a painter mask. The rows have to exist before Refresh, which selects among them.
    for (int i = 0; i < registry.Count() && i < kBatchMaxPainters; ++i)
        painters_->addItem(ToQString(registry[i].name));
    Refresh();
    EnableControls();
    ShowSummary();
}

BatchDialog::~BatchDialog() = default;

std::vector<int> BatchDialog::RegistryIds() const {
    std::vector<int> ids;
    const support::PainterRegistry& registry = app_.Registry();
    for (int i = 0; i < registry.Count(); ++i) ids.push_back(registry[i].id);
    return ids;
}

// Walks the list from the top, so the rows come out ascending whatever order they were clicked in.
// Deleting adjust files depends on that.
std::vector<int> BatchDialog::SelectedRows(QListWidget* list) const {
    std::vector<int> rows;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected()) rows.push_back(row);
    return rows;
}

// One bit for each selected row: rows 0 and 3 give 1 + 8 = 9.
std::uint32_t BatchDialog::SelectedPainters() const {
    std::uint32_t mask = 0;
    for (int row : SelectedRows(painters_)) mask |= 1u << row;
    return mask;
}

// Fills every control from the record, with filling_ set so that half-filled controls are not
// written back. All inputs end up selected, and the painter mask is worked out from that
// selection. It rebuilds neither the queue nor the status line; callers do that afterwards.
void BatchDialog::Refresh() {
    filling_ = true;
    inputs_->clear();
    for (int i = 0; i < settings_->inputCount; ++i) {
        inputs_->addItem(ToQString(FileNameOf(FieldText(settings_->inputPaths[i]))));
        inputs_->item(i)->setSelected(true);
    }
    // Has to come after the inputs are selected and before the painters are, since each step reads
    // the one before.
    shownMask_ = ShownPainterMask(*settings_, SelectedRows(inputs_), app_.Settings().currentIndex);
    SelectShownPainters();
    RebuildAdjust();
    const std::int32_t fields[] = {settings_->alertOnCompletion, settings_->runInBackground, settings_->saveOutput,
                                   settings_->closeAfterSaving};
    for (int i = 0; i < 4; ++i) options_[i]->setChecked(fields[i] != 0);
    folder_->setText(ToQString(FieldText(settings_->outputFolder)));
    // A record with a format out of range still shows an entry: 7 shows the last one, .png.
    format_->setCurrentIndex(std::clamp(settings_->outputFormat, 0, 4));
    filling_ = false;
}

void BatchDialog::SelectShownPainters() {
    // Putting back the earlier value instead of false lets this run inside Refresh without ending
    // the guard there too soon.
    const bool was = std::exchange(filling_, true);
    for (int row = 0; row < painters_->count(); ++row) painters_->item(row)->setSelected(shownMask_ & (1u << row));
    filling_ = was;
}

void BatchDialog::RebuildAdjust() {
    const bool was = std::exchange(filling_, true);
    // Reads the selection in the painter list, not shownMask_, so the painters have to be selected
    // first.
    adjustEntries_ = AdjustListFor(*settings_, SelectedPainters());
    adjust_->clear();
    for (const std::string& entry : adjustEntries_) {
        adjust_->addItem(ToQString(FileNameOf(entry)));
        // Entries start out selected, because the selected rows are the ones OnAdjustSelection
        // passes on for the painters.
        adjust_->item(adjust_->count() - 1)->setSelected(true);
    }
    filling_ = was;
}

// Selecting inputs first brings up their painters, then treats those as if the user had picked
// them. The last call is made by hand because SelectShownPainters keeps the painter list's own
// signal from being acted on.
void BatchDialog::OnInputSelection() {
    if (filling_) return;
    shownMask_ = ShownPainterMask(*settings_, SelectedRows(inputs_), app_.Settings().currentIndex);
    SelectShownPainters();
    BuildJobs();
    EnableControls();
    OnPainterSelection();
}

void BatchDialog::OnPainterSelection() {
    if (filling_) return;
    shownMask_ = SelectedPainters();
    const std::vector<int> selected = SelectedRows(inputs_);
    // With no input selected the choice is still kept in shownMask_, and AddInputs passes it along
    // with the next files added.
    if (!selected.empty()) GivePainters(*settings_, selected, shownMask_);
    RebuildAdjust();
    // ShowSummary returns at once when hover_ is 0, so the old summary would stay without this.
    hover_ = -1;
    ShowSummary();
}

void BatchDialog::OnAdjustSelection() {
    if (filling_) return;
    std::vector<std::string> chosen;
    // An entry that is deselected is left out of what the painters get, but its row stays in the
    // list until the next rebuild and can be selected again.
    for (int row : SelectedRows(adjust_))
        if (row < static_cast<int>(adjustEntries_.size())) chosen.push_back(adjustEntries_[row]);
    GiveAdjustFiles(*settings_, SelectedPainters(), chosen);
    hover_ = -1;
    ShowSummary();
}

void BatchDialog::EnableControls() {
    const bool saving = settings_->saveOutput != 0;
    // Closing after saving means nothing without saving, so it follows the save option along with
    // the folder and the format.
    options_[3]->setEnabled(saving);
    folder_->setEnabled(saving);
    format_->setEnabled(saving);
    // The folder button is kept in no member and is found by its caption, so both places have to
    // use the same string.
    for (QPushButton* button : findChildren<QPushButton*>())
        if (button->text() == TableText(strings::kBatchOutputFolder)) button->setEnabled(saving);
}

void BatchDialog::BuildJobs() {
    const LaunchSettings& settings = app_.Settings();
    BatchEnvironment environment = ProgramBatchEnvironment(app_.ProgramFolder(), app_.Registry().Count(),
                                                           settings.maxDot, settings.jpegQuality);
    // Replaces the program's own reader by the cached one, so rebuilding the queue on each
    // selection does not open every picture again.
    environment.pictureSize = [this](const std::string& path, int& w, int& h) { return PictureSize(path, w, h); };
    // Qualified, because the member of the same name hides the free function.
    launcher::BuildJobs(*settings_, environment, queue_);
}

bool BatchDialog::PictureSize(const std::string& path, int& w, int& h) {
    // Each picture's size is read once while the dialog is open.
    auto known = pictureSizes_.find(path);
    if (known == pictureSizes_.end()) {
        const LaunchSettings& settings = app_.Settings();
        // A fresh environment still has the program's own reader. The one made in BuildJobs calls
        // back into this method and would recurse. Only the reader is used here, so the painter
        // count is passed as 0.
        const BatchEnvironment environment =
            ProgramBatchEnvironment(app_.ProgramFolder(), 0, settings.maxDot, settings.jpegQuality);
        int width = 0, height = 0;
        // A failure is remembered as well, as -1 by -1, so a picture that cannot be read is tried
        // once and not on every rebuild.
        if (!environment.pictureSize(path, width, height)) width = height = -1;
        known = pictureSizes_.emplace(path, std::make_pair(width, height)).first;
    }
    w = known->second.first;
    h = known->second.second;
    return w >= 0;
}

// Does nothing while the summary is already showing (hover_ is 0). Callers that have changed the
// record set hover_ to -1 first; the values 1 to 3 name the list whose row is being described.
void BatchDialog::ShowSummary() {
    if (hover_ == 0) return;
    BuildJobs();
    status_->setText(ToQString(BatchSummaryLine(settings_->inputCount, static_cast<int>(queue_.jobs.size()),
                                                queue_.totalInputBytes)));
    hover_ = 0;
    hoverRow_ = -1;
}

void BatchDialog::HoverOver(QListWidget* list, int row) {
    const int state = list == inputs_ ? 1 : list == painters_ ? 2 : 3;
    // No row means that the pointer left the list or is over its empty part. The summary comes
    // back only if a row's text was showing.
    if (row < 0) {
        if (hover_ > 0) {
            hover_ = -1;
            ShowSummary();
        }
        return;
    }
    // The pointer sends many moves within one row, and only the first has to set the text.
    if (state == hover_ && row == hoverRow_) return;
    std::string text;
    if (state == 1 && row < settings_->inputCount) {
        text = InputHoverText(FieldText(settings_->inputPaths[row]), settings_->inputSizes[row]);
    } else if (state == 2 && row < app_.Registry().Count()) {
        text = app_.Registry()[row].caption;
    } else if (state == 3 && row < static_cast<int>(adjustEntries_.size())) {
        // The full path, where the list shows just the file name.
        text = adjustEntries_[row];
    }
    hover_ = state;
    hoverRow_ = row;
    status_->setText(ToQString(text));
}

// Watches without consuming: the event goes on to the base class, so selecting and scrolling work
// as usual.
bool BatchDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Leave) {
        Guarded([&] {
            for (QListWidget* list : {inputs_, painters_, adjust_}) {
                if (watched != list->viewport()) continue;
                // Stays -1 for a leave event, which HoverOver takes as no row.
                int row = -1;
                if (event->type() == QEvent::MouseMove)
                    if (QListWidgetItem* item = list->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
                        row = list->row(item);
                HoverOver(list, row);
            }
        });
    }
    return QDialog::eventFilter(watched, event);
}

// Reached for right clicks outside the lists, which answer with their own menus.
void BatchDialog::contextMenuEvent(QContextMenuEvent* event) {
    Guarded([&] {
        activateWindow();
        settingsMenu_->exec(event->globalPos());
    });
}

void BatchDialog::AddInputs(const std::vector<std::string>& paths) {
    const LaunchSettings& settings = app_.Settings();
    // The size read here is the one the estimates use.
    const std::vector<int> added = AddInputFiles(*settings_, paths, shownMask_, [&](const std::string& path) {
        int w = 0, h = 0;
        return PictureSize(path, w, h);
    });
    filling_ = true;
    for (int index : added) {
        inputs_->addItem(ToQString(FileNameOf(FieldText(settings_->inputPaths[index]))));
        // The list's rows run parallel to the record's inputs, so an index from the record finds
        // the row just appended.
        inputs_->item(index)->setSelected(true);
    }
    filling_ = false;
    hover_ = -1;
    // The new inputs join the selection, so the painters are worked out again for the whole of it.
    shownMask_ = ShownPainterMask(*settings_, SelectedRows(inputs_), settings.currentIndex);
    SelectShownPainters();
    RebuildAdjust();
    BuildJobs();
    EnableControls();
    ShowSummary();
}

void BatchDialog::AddAdjust(const std::vector<std::string>& paths) {
    const std::vector<int> added = AddAdjustFiles(adjustEntries_, paths);
    filling_ = true;
    for (int index : added) {
        adjust_->addItem(ToQString(FileNameOf(adjustEntries_[index])));
        adjust_->item(index)->setSelected(true);
    }
    filling_ = false;
    // Called once after the guard is lifted, so all new rows reach the painters together.
    OnAdjustSelection();
}

void BatchDialog::RunCommand(int command) {
    // The filter commands and their select-all entry are handled ahead of the switch, since they
    // differ only in the mask.
    if (!FilterKeyword(command).empty() || command == 33106) {
        std::vector<std::string> types;
        for (int i = 0; i < app_.Registry().Count(); ++i) types.push_back(app_.Registry()[i].type);
        // All bits set selects every row.
        const std::uint32_t mask = command == 33106 ? ~0u : FilterPainters(types, FilterKeyword(command));
        filling_ = true;
        // Rows outside the mask are deselected, so a filter replaces the selection and does not
        // add to it.
        for (int row = 0; row < painters_->count(); ++row) painters_->item(row)->setSelected(mask & (1u << row));
        filling_ = false;
        // The loop ran with signals ignored; one call now records the result instead of one for
        // each row that changed.
        OnPainterSelection();
        return;
    }
    LaunchSettings& settings = app_.Settings();
    switch (command) {
        case 33107:  // File New
        case 33100: {
            const std::optional<OpenDialogAnswer> answer = CurrentFileDialogs().ChooseOpenFiles(
                this, {TableText(strings::kBatchImageTitle), settings.openFolder, settings.openFilterIndex,
                       settings.showThumbnails != 0, app_.ProgramFolder()});
            // Returning before anything is deleted means that a cancelled New keeps the old
            // inputs.
            if (!answer) return;
            if (command == 33107) {
                const std::vector<int> all = [&] {
                    std::vector<int> rows(settings_->inputCount);
                    for (int i = 0; i < settings_->inputCount; ++i) rows[i] = i;
                    return rows;
                }();
                DeleteInputFiles(*settings_, all);
                // Clearing a list with selected rows can raise a selection change, which would be
                // handled before the new files are in.
                filling_ = true;
                inputs_->clear();
                filling_ = false;
            }
            // The next dialog starts where the last chosen file lies.
            if (!answer->files.empty()) settings.openFolder = platform::FolderOfFile(answer->files.back());
            if (answer->filterIndex >= 1) settings.openFilterIndex = answer->filterIndex;
            AddInputs(answer->files);
            return;
        }
        case 33101: {  // File Delete
            DeleteInputFiles(*settings_, SelectedRows(inputs_));
            hover_ = -1;
            Refresh();
            filling_ = true;
            // Refresh selected all the remaining inputs. Clearing that keeps a later painter
            // choice from being given to all of them.
            inputs_->clearSelection();
            filling_ = false;
            // Worked out again for an empty selection, since Refresh based it on all the inputs.
            shownMask_ = ShownPainterMask(*settings_, {}, settings.currentIndex);
            SelectShownPainters();
            RebuildAdjust();
            BuildJobs();
            EnableControls();
            ShowSummary();
            return;
        }
        case 33102:  // File Select All
            // The selection signal brings up OnInputSelection, so nothing more is needed here.
            inputs_->selectAll();
            return;
        case 33108:  // Adjust New
        case 33103: {
            const QStringList chosen = QFileDialog::getOpenFileNames(
                this, TableText(strings::kBatchAdjustTitle), ToQString(settings.openFolder),
                TableText(strings::kBatchAdjustFilter), nullptr, QFileDialog::DontUseNativeDialog);
            if (chosen.isEmpty()) return;
            // As with the inputs, the old entries go only once new files have been chosen.
            if (command == 33108) {
                adjustEntries_.clear();
                filling_ = true;
                adjust_->clear();
                filling_ = false;
            }
            std::vector<std::string> paths;
            for (const QString& path : chosen) paths.push_back(ToStdString(path));
            AddAdjust(paths);
            return;
        }
        case 33104: {  // Adjust Delete
            const std::vector<int> rows = SelectedRows(adjust_);
            // From the last row to the first: erasing rows 1 and 3 takes 3 first, so that 1 still
            // means the same entry.
            for (auto row = rows.rbegin(); row != rows.rend(); ++row)
                adjustEntries_.erase(adjustEntries_.begin() + *row);
            filling_ = true;
            adjust_->clear();
            for (const std::string& entry : adjustEntries_) adjust_->addItem(ToQString(FileNameOf(entry)));
            filling_ = false;
            OnAdjustSelection();
            return;
        }
        case 33105:  // Adjust Select All
            adjust_->selectAll();
            return;
        case 33109: OpenSettings(); return;
        case 33110: SaveSettingsAs(); return;
        default: return;
    }
}

void BatchDialog::OpenSettings() {
    const QString path = QFileDialog::getOpenFileName(this, TableText(strings::kBatchSettingsOpenTitle),
                                                      ToQString(app_.Settings().openFolder),
                                                      TableText(strings::kBatchSettingsFilter), nullptr,
                                                      QFileDialog::DontUseNativeDialog);
    // A file that cannot be loaded changes nothing.
    if (path.isEmpty() || !LoadBatchFile(ToStdString(path), RegistryIds(), *settings_)) return;
    // Emptied before ShowSummary rebuilds the queue, so the loaded record's pictures are measured
    // afresh.
    pictureSizes_.clear();
    Refresh();
    EnableControls();
    hover_ = -1;
    ShowSummary();
}

void BatchDialog::SaveSettingsAs() {
    // The dialog starts in the image folder; the current directory stays as it is.
    QFileDialog dialog(this, TableText(strings::kBatchSettingsSaveTitle), ToQString(app_.Settings().openFolder),
                       TableText(strings::kBatchSettingsFilter));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added when the name typed has no suffix: "night" is saved as "night.bt".
    dialog.setDefaultSuffix("bt");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    // A settings file that could not be written is said, not passed over.
    if (!SaveBatchFile(ToStdString(dialog.selectedFiles().front()), RegistryIds(), *settings_))
        ShowMessageId(strings::kSaveFailed);
}

// Goes on only if the job list is confirmed and, when output is saved, the folder passes its
// check. A refusal at either point leaves this dialog open with its settings.
void BatchDialog::accept() {
    // The check boxes and the folder line change the record without rebuilding the queue, so it
    // may be behind by now.
    BuildJobs();
    BatchJobFacts facts;
    facts.jpegQuality = app_.Settings().jpegQuality;
    facts.painterName = [this](int painter) {
        // An index outside the registry gives an empty name instead of reading past its end.
        return painter >= 0 && painter < app_.Registry().Count() ? app_.Registry()[painter].name : std::string();
    };
    facts.fileExists = [](const std::string& path) { return platform::PathExists(path); };
    BatchJobDialog jobs(this, app_.Icon(MainFrame::kNormalIcon), ComposeBatchJobTexts(queue_, facts));
    if (jobs.exec() != QDialog::Accepted) return;
    if (queue_.saveOutput && !CheckOutputFolder(queue_.outputFolder)) return;
    // Written only after both checks, so cancelling leaves the stored batch as it was. An empty
    // path means there is nowhere to keep it.
    if (!lastPath_.empty()) SaveBatchFile(lastPath_, RegistryIds(), *settings_);
    QDialog::accept();
}

}  // namespace canvora::launcher::ui
