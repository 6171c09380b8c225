#include "CrackWindow.h"

#include "CipherEdit.h"
#include "CribPlaces.h"
#include "KeyChange.h"
#include "KeyGrid.h"
#include "LetterChart.h"
#include "ModelProblem.h"
#include "SearchSample.h"
#include "SteadyLabel.h"
#include "TextFile.h"
#include "Threads.h"
#include "TitledGroup.h"
#include "UncertainLetters.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <random>

namespace {

QChar LetterChar(int x) {
    return QChar(u'A' + x);
}

// The key as its two rows of 13, as the main window's key fields and kamasutra -k take it.
QString KeyRows(const Pairing& pairing, const QString& between) {
    const QString rows = QString::fromLatin1(KeyOfPairing(pairing));
    return rows.left(13) + between + rows.mid(13);
}

// The pairs of other that differ from best among the letters of the text, as "AC, BD".
QString OtherPairs(const Pairing& best, const Pairing& other, const LetterSet& present) {
    QStringList pairs;
    for (int x = 0; x < 26; ++x)
        if (x < other[std::size_t(x)] && other[std::size_t(x)] != best[std::size_t(x)] &&
            (present[std::size_t(x)] || present[other[std::size_t(x)]]))
            pairs << QString(LetterChar(x)) + LetterChar(other[std::size_t(x)]);
    return pairs.join(QStringLiteral(", "));
}

// A group of the window with its caption, holding one widget.
QGroupBox* Group(const QString& caption, const QString& name, QWidget* inside) {
    auto* group = new TitledGroup(caption, inside);
    group->setObjectName(name);
    return group;
}

} // namespace

CrackWindow::CrackWindow(QString modelPath, QWidget* parent)
    : QMainWindow(parent), modelPath_(std::move(modelPath)) {
    setObjectName(QStringLiteral("crackWindow"));
    setWindowTitle(tr("Kamasutra-Chiffre knacken"));
    BuildControls();
    BuildMenus();
    connect(&search_, &SearchRun::Finished, this, &CrackWindow::SearchEnded);
    progressTimer_.setInterval(50);
    connect(&progressTimer_, &QTimer::timeout, this, &CrackWindow::ShowProgress);
    connect(&undo_, &QUndoStack::indexChanged, this, &CrackWindow::UpdateActions);
    resize(sizeHint().expandedTo(QSize(900, 640)));
    restoreGeometry(QSettings().value(QStringLiteral("window/geometry")).toByteArray());
    TextChanged();
}

CrackWindow::~CrackWindow() {
    // The undo stack clears itself as it goes, after the search and the controls have gone.
    disconnect(&undo_, nullptr, this, nullptr);
}

void CrackWindow::BuildControls() {
    cipher_ = new CipherEdit;
    cipher_->setObjectName(QStringLiteral("cipherText"));
    cipher_->setAccessibleName(tr("Cipher text"));
    cipher_->setTabChangesFocus(true);
    cipher_->setPlaceholderText(tr("Type, paste or drop the cipher text here, or open a file."));
    connect(cipher_, &QPlainTextEdit::textChanged, this, &CrackWindow::TextChanged);
    connect(cipher_, &CipherEdit::FileDropped, this, &CrackWindow::OpenFile);

    chart_ = new LetterChart;
    chart_->setAccessibleName(tr("Letters"));

    plain_ = new QPlainTextEdit;
    plain_->setObjectName(QStringLiteral("plainText"));
    plain_->setAccessibleName(tr("Plain text"));
    plain_->setReadOnly(true);
    plain_->setTabChangesFocus(true);
    plain_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    marks_ = new UncertainLetters(plain_->document());

    grid_ = new KeyGrid;
    grid_->setObjectName(QStringLiteral("keyGrid"));
    grid_->setAccessibleName(tr("Key"));
    connect(grid_, &KeyGrid::PairRequested, this, &CrackWindow::PairByHand);
    connect(grid_, &KeyGrid::LockRequested, this, &CrackWindow::ToggleLockOf);
    lock_ = new QPushButton(tr("&Lock pair"));
    lock_->setObjectName(QStringLiteral("lockPair"));
    lock_->setAccessibleName(tr("Lock pair"));
    lock_->setToolTip(tr("Keep the pair of the letter chosen last: the search does not change it"));
    connect(lock_, &QPushButton::clicked, this, &CrackWindow::ToggleLock);
    auto* keyHint = new QLabel(
        tr("Choose a letter, then the letter it reads as: click both, or type the second."));
    keyHint->setWordWrap(true);
    auto* keyBox = new QWidget;
    auto* keyLayout = new QVBoxLayout(keyBox);
    keyLayout->setContentsMargins(0, 0, 0, 0);
    keyLayout->addWidget(grid_);
    keyLayout->addWidget(keyHint);
    keyLayout->addWidget(lock_, 0, Qt::AlignLeft);

    readings_ = new QWidget;
    readings_->setObjectName(QStringLiteral("otherReadings"));
    readingsLayout_ = new QVBoxLayout(readings_);
    readingsLayout_->setContentsMargins(0, 0, 0, 0);
    candidates_ = new QListWidget;
    candidates_->setObjectName(QStringLiteral("candidates"));
    candidates_->setAccessibleName(tr("Best candidates"));
    candidates_->setMaximumHeight(candidates_->fontMetrics().height() * 5);
    connect(candidates_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const int rank = candidates_->row(item);
        if (const Found* found = Current(); found && rank < int(found->result.candidates.size()))
            ChangeKey(tr("Take candidate %1").arg(rank + 1),
                      {found->result.candidates[std::size_t(rank)].pairing, key_.locked});
    });
    auto* plainBox = new QWidget;
    auto* plainLayout = new QVBoxLayout(plainBox);
    plainLayout->setContentsMargins(0, 0, 0, 0);
    plainLayout->addWidget(plain_, 1);
    plainLayout->addWidget(readings_);

    auto* top = new QSplitter(Qt::Horizontal);
    top->addWidget(Group(tr("Cipher text"), QStringLiteral("cipherGroup"), cipher_));
    top->addWidget(Group(tr("Letters"), QStringLiteral("chartGroup"), chart_));
    auto* middle = new QSplitter(Qt::Horizontal);
    middle->addWidget(Group(tr("Plain text"), QStringLiteral("plainGroup"), plainBox));
    middle->addWidget(Group(tr("Key"), QStringLiteral("keyGroup"), keyBox));
    auto* halves = new QSplitter(Qt::Vertical);
    halves->setObjectName(QStringLiteral("halves"));
    halves->addWidget(top);
    halves->addWidget(middle);

    crib_ = new QLineEdit;
    crib_->setObjectName(QStringLiteral("knownWord"));
    crib_->setAccessibleName(tr("Known word"));
    crib_->setToolTip(
        tr("A word the plain text holds: only keys under which it does are searched"));
    auto* cribLabel = new QLabel(tr("&Known word"));
    cribLabel->setBuddy(crib_);
    keepBreaks_ = new QCheckBox(tr("&Use word breaks"));
    keepBreaks_->setObjectName(QStringLiteral("useWordBreaks"));
    keepBreaks_->setAccessibleName(tr("Use word breaks"));
    keepBreaks_->setChecked(true);
    keepBreaks_->setToolTip(tr("Read the text's spaces and punctuation as the breaks between its "
                               "words, which the search scores"));
    connect(keepBreaks_, &QCheckBox::toggled, this, &CrackWindow::TextChanged);
    seconds_ = new QDoubleSpinBox;
    seconds_->setObjectName(QStringLiteral("searchTime"));
    seconds_->setAccessibleName(tr("Search time in seconds"));
    seconds_->setRange(0.1, 3600);
    seconds_->setDecimals(1);
    seconds_->setSingleStep(0.5);
    seconds_->setValue(1);
    seconds_->setSuffix(tr(" s"));
    auto* secondsLabel = new QLabel(tr("&Time"));
    secondsLabel->setBuddy(seconds_);

    crack_ = new QPushButton(tr("Crack"));
    crack_->setObjectName(QStringLiteral("crack"));
    crack_->setAccessibleName(tr("Crack"));
    connect(crack_, &QPushButton::clicked, this, [this] { Crack(false); });
    searchOn_ = new QPushButton(tr("search on"));
    searchOn_->setObjectName(QStringLiteral("searchOn"));
    searchOn_->setAccessibleName(tr("search on"));
    connect(searchOn_, &QPushButton::clicked, this, [this] { Crack(true); });
    cancel_ = new QPushButton(tr("Cancel"));
    cancel_->setObjectName(QStringLiteral("cancelSearch"));
    cancel_->setAccessibleName(tr("Cancel the search"));
    connect(cancel_, &QPushButton::clicked, &search_, &SearchRun::Cancel);
    progress_ = new QProgressBar;
    progress_->setObjectName(QStringLiteral("searchProgress"));
    progress_->setAccessibleName(tr("Search progress"));
    progress_->setRange(0, 1000);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    // What appears when a search starts and ends keeps its room before and after, so that the
    // rest of the window is neither laid out nor painted anew meanwhile.
    QSizePolicy keepRoom = progress_->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    progress_->setSizePolicy(keepRoom);
    verdict_ = new SteadyLabel;
    verdict_->setObjectName(QStringLiteral("verdict"));
    // A label is read by its text: a name of its own would stand in its place.
    QFont bold = verdict_->font();
    bold.setBold(true);
    verdict_->setFont(bold);
    verdict_->KeepWidthOf({Verdict(true), Verdict(false)});
    details_ = new SteadyLabel;
    details_->setObjectName(QStringLiteral("details"));
    details_->setWordWrap(true);
    details_->KeepLines(2);
    modelStatus_ = new QLabel(tr("Reading the letter model…"));
    modelStatus_->setObjectName(QStringLiteral("modelStatus"));
    modelStatus_->setWordWrap(true);

    copyKey_ = new QPushButton(tr("Copy key"));
    copyKey_->setObjectName(QStringLiteral("copyKey"));
    copyKey_->setAccessibleName(tr("Copy key"));
    connect(copyKey_, &QPushButton::clicked, this, &CrackWindow::CopyKey);
    copyPlain_ = new QPushButton(tr("Copy plain text"));
    copyPlain_->setObjectName(QStringLiteral("copyPlainText"));
    copyPlain_->setAccessibleName(tr("Copy plain text"));
    connect(copyPlain_, &QPushButton::clicked, this, &CrackWindow::CopyPlainText);

    auto* options = new QHBoxLayout;
    options->addWidget(cribLabel);
    options->addWidget(crib_, 1);
    options->addWidget(keepBreaks_);
    options->addWidget(secondsLabel);
    options->addWidget(seconds_);
    auto* run = new QHBoxLayout;
    run->addWidget(crack_);
    run->addWidget(searchOn_);
    run->addWidget(cancel_);
    run->addWidget(progress_, 1);
    run->addWidget(verdict_);
    auto* out = new QHBoxLayout;
    out->addWidget(new QLabel(tr("Candidates:")), 0, Qt::AlignTop);
    out->addWidget(candidates_, 1);
    auto* copies = new QVBoxLayout;
    copies->addWidget(copyKey_);
    copies->addWidget(copyPlain_);
    copies->addStretch();
    out->addLayout(copies);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(halves, 1);
    layout->addLayout(options);
    layout->addLayout(run);
    layout->addWidget(details_);
    layout->addWidget(modelStatus_);
    layout->addLayout(out);
    setCentralWidget(central);

    // The order of work: the text, how it is read, the search, the key, the result, the copies.
    QWidget* order[] = {cipher_, crib_,     keepBreaks_, seconds_,
                        crack_,  searchOn_, cancel_,     grid_->First()};
    for (std::size_t k = 1; k < std::size(order); ++k)
        setTabOrder(order[k - 1], order[k]);
    QWidget* after[] = {grid_->Last(), lock_, plain_, candidates_, copyKey_, copyPlain_, chart_};
    for (std::size_t k = 1; k < std::size(after); ++k)
        setTabOrder(after[k - 1], after[k]);
}

void CrackWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    openAction_ = file->addAction(tr("&Open file…"), this, &CrackWindow::AskOpenFile);
    openAction_->setShortcut(QKeySequence::Open);
    savePlainAction_ =
        file->addAction(tr("Save &plain text…"), this, &CrackWindow::AskSavePlainText);
    savePlainAction_->setShortcut(QKeySequence::Save);
    saveChartAction_ = file->addAction(tr("Save &chart…"), this, &CrackWindow::AskSaveChart);
    file->addSeparator();
    QAction* quit = file->addAction(tr("&Quit"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    QAction* undo = undo_.createUndoAction(this, tr("&Undo"));
    undo->setObjectName(QStringLiteral("undoKey"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = undo_.createRedoAction(this, tr("&Redo"));
    redo->setObjectName(QStringLiteral("redoKey"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence::Redo});
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    lockAction_ = edit->addAction(tr("&Lock pair"), this, &CrackWindow::ToggleLock);
    lockAction_->setShortcut(Qt::CTRL | Qt::Key_L);
    copyKeyAction_ = edit->addAction(tr("Copy &key"), this, &CrackWindow::CopyKey);
    copyKeyAction_->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
    copyPlainAction_ = edit->addAction(tr("Copy plain &text"), this, &CrackWindow::CopyPlainText);

    QMenu* searchMenu = menuBar()->addMenu(tr("&Search"));
    crackAction_ = searchMenu->addAction(tr("&Crack"), this, [this] { Crack(false); });
    crackAction_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    searchOnAction_ = searchMenu->addAction(tr("&search on"), this, [this] { Crack(true); });
    cancelAction_ = searchMenu->addAction(tr("C&ancel"), &search_, &SearchRun::Cancel);
    cancelAction_->setShortcut(Qt::Key_Escape);

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->addAction(tr("&About"), this, &CrackWindow::About);
}

void CrackWindow::LoadModel() {
    const std::string path = QFile::encodeName(modelPath_).toStdString();
    try {
        auto model = std::make_shared<const LanguageModel>(LanguageModel::Open(path));
        chart_->SetGermanCounts(model->LetterCounts());
        model_ = std::move(model);
        modelStatus_->clear();
        modelStatus_->hide();
    } catch (const ModelFileError& error) {
        modelError_ = ModelProblem(modelPath_, error);
        try {
            chart_->SetGermanCounts(ReadModelLetterCounts(path));
        } catch (const ModelFileError&) {
        }
    } catch (const std::bad_alloc&) {
        modelError_ =
            tr("The letter model %1 cannot be read: there is not enough memory.").arg(modelPath_);
    }
    if (!model_)
        modelStatus_->setText(tr("Cracking is not available. %1").arg(modelError_));
    UpdateActions();
}

void CrackWindow::TextChanged() {
    written_ = cipher_->toPlainText().toStdString();
    text_ = ReadCrackText(written_, keepBreaks_->isChecked());
    chart_->SetCipherCounts(text_.counts);
    // A verdict on another text says nothing of this one.
    ShowResult();
    SetKey(key_);
}

void CrackWindow::SetKey(const KeyState& key) {
    key_ = key;
    grid_->Show(key_, text_.present, UncertainLettersHeld());
    if (key_.pairing) {
        LetterCounts plain{};
        for (int x = 0; x < 26; ++x)
            plain[(*key_.pairing)[std::size_t(x)]] = text_.counts[std::size_t(x)];
        chart_->SetPlainCounts(plain);
        const QString decoded = QString::fromStdString(DecodeAsWritten(*key_.pairing, written_));
        if (decoded != plain_->toPlainText())
            plain_->setPlainText(decoded);
    } else {
        chart_->SetPlainCounts(std::nullopt);
        plain_->clear();
    }
    marks_->SetLetters(UncertainLettersHeld());
    ShowVerdict();
    ShowReadings();
    UpdateActions();
}

void CrackWindow::ChangeKey(const QString& what, KeyState key) {
    if (key == key_)
        return;
    undo_.push(new KeyChange(what, key_, std::move(key), [this](const KeyState& k) { SetKey(k); }));
}

void CrackWindow::PairByHand(int letter, int partner) {
    if (search_.Running())
        return;
    KeyState key = key_;
    Pairing pairing = key.pairing.value_or(PlainAlphabetPairing());
    for (const int x : {letter, partner})
        if (key.IsLocked(x)) {
            statusBar()->showMessage(
                tr("The pair of %1 is locked: unlock it first.").arg(LetterChar(x)), 5000);
            return;
        }
    PairLetters(pairing, letter, partner);
    key.pairing = pairing;
    ChangeKey(tr("Pair %1 with %2").arg(LetterChar(letter), LetterChar(partner)), key);
}

void CrackWindow::ToggleLock() {
    ToggleLockOf(grid_->CurrentLetter());
}

void CrackWindow::ToggleLockOf(int letter) {
    if (letter < 0 || search_.Running())
        return;
    KeyState key = key_;
    if (!key.pairing)
        key.pairing = PlainAlphabetPairing();
    const int partner = (*key.pairing)[std::size_t(letter)];
    const std::uint32_t pair = 1u << letter | 1u << partner;
    const bool locking = !key.IsLocked(letter);
    key.locked = locking ? key.locked | pair : key.locked & ~pair;
    ChangeKey(
        (locking ? tr("Lock %1%2") : tr("Unlock %1%2"))
            .arg(LetterChar(std::min(letter, partner)), LetterChar(std::max(letter, partner))),
        key);
}

std::optional<std::vector<FixedPairs>> CrackWindow::Placings(const Text& sample,
                                                             QString& why) const {
    const FixedPairs locked = key_.Fixed();
    const bool anyLocked = key_.locked != 0;
    const bool keepBreaks = text_.breaks;
    const Text word = ReadKnownWord(crib_->text().toStdString(), keepBreaks);
    if (word.find_first_not_of(std::string(1, kWordBreak)) == Text::npos)
        return anyLocked ? std::vector{locked} : std::vector<FixedPairs>{};
    CribPlaces places({word}, keepBreaks ? CribPlaces::Fit::WholeWords : CribPlaces::Fit::Anywhere);
    places.Add(sample);
    std::vector<FixedPairs> placings;
    if (!places.Unplaced())
        for (const FixedPairs& placing : places.Placings())
            if (const std::optional<FixedPairs> both = Combined(placing, locked))
                placings.push_back(*both);
    if (placings.empty()) {
        why = anyLocked ? tr("The known word fits nowhere in the cipher text with the locked "
                             "pairs.")
                        : tr("The known word fits nowhere in the cipher text.");
        return std::nullopt;
    }
    return placings;
}

void CrackWindow::Crack(bool searchOn) {
    if (!model_ || search_.Running() || text_.letters < kFewestSolvedLetters)
        return;
    searchOn = searchOn && Current();
    // Read as kamasutra solve reads a text: a long one through a sample of all of it.
    Text sample = SampleOfText(text_.searched);
    QString why;
    const std::optional<std::vector<FixedPairs>> placings = Placings(sample, why);
    if (!placings) {
        details_->setText(why);
        return;
    }
    SolverOptions options;
    options.seconds = seconds_->value();
    // Every core but one, which the window keeps answering on.
    options.threads = std::max(1, AvailableThreads() - 1);
    options.seed = std::random_device()();
    options.placings = *placings;
    if (searchOn) {
        for (const SolverCandidate& candidate : found_->result.candidates)
            options.earlier.push_back(candidate.pairing);
        options.firstRestart = found_->restarts;
    }
    searchingOn_ = searchOn;
    details_->setText(tr("Searching…"));
    progress_->setValue(0);
    search_.Start(std::move(sample), model_, std::move(options));
    progressTimer_.start();
    UpdateActions();
    cancel_->setFocus(Qt::OtherFocusReason);
}

void CrackWindow::ShowProgress() {
    progress_->setValue(int(search_.Progress() * 1000));
}

void CrackWindow::SearchEnded() {
    progressTimer_.stop();
    progress_->setValue(1000);
    const SolverResult& result = search_.Result();
    const int earlier = searchingOn_ && found_ ? found_->restarts : 0;
    found_ = Found{result, text_.searched, earlier + result.restarts, search_.Cancelled()};
    ShowResult();
    // The key and what follows from it once: through the undo stack where the search changed it.
    const KeyState before = key_;
    if (!result.candidates.empty())
        ChangeKey(tr("Crack"), {result.candidates.front().pairing, key_.locked});
    if (key_ == before)
        SetKey(key_);
    crack_->setFocus(Qt::OtherFocusReason);
}

void CrackWindow::ShowResult() {
    candidates_->clear();
    const Found* found = Current();
    if (found) {
        const QLocale locale;
        const std::vector<SolverCandidate>& candidates = found->result.candidates;
        for (std::size_t k = 0; k < std::min<std::size_t>(3, candidates.size()); ++k)
            candidates_->addItem(tr("%1. score %2: %3")
                                     .arg(k + 1)
                                     .arg(locale.toString(candidates[k].score, 'f', 1),
                                          KeyRows(candidates[k].pairing, QStringLiteral(" "))));
    }
    ShowVerdict();
}

QString CrackWindow::Verdict(bool sure) {
    return sure ? tr("sure") : tr("not sure");
}

const CrackWindow::Found* CrackWindow::ForKey() const {
    const Found* found = Current();
    if (!found || (!found->result.candidates.empty() &&
                   key_.pairing != found->result.candidates.front().pairing))
        return nullptr;
    return found;
}

void CrackWindow::ShowVerdict() {
    const Found* found = Current();
    if (!found) {
        verdict_->clear();
        details_->clear();
        return;
    }
    const SolverResult& result = found->result;
    const Found* forKey = ForKey();
    verdict_->setText(forKey ? Verdict(result.sure) : QString());
    QStringList said;
    if (!forKey) {
        said << tr("The key has been changed since the search: its verdict was for the key it "
                   "found, candidate 1.");
    } else {
        if (found->cancelled)
            said << tr("The search was cancelled.");
        if (!result.readsAsGerman)
            said << tr("The plain text does not read as German.");
        said << tr("Uncertain pairs: %1.").arg(result.uncertain.size());
    }
    said << tr("Climbs from random keys: %1.").arg(found->restarts);
    details_->setText(said.join(QStringLiteral(" ")));
}

std::uint32_t CrackWindow::UncertainLettersHeld() const {
    std::uint32_t letters = 0;
    if (const Found* found = ForKey())
        for (const PairMargin& pair : found->result.uncertain)
            letters |= 1u << pair.letter | 1u << pair.partner;
    return letters;
}

void CrackWindow::ShowReadings() {
    while (QLayoutItem* item = readingsLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const Found* found = ForKey();
    if (!found || !key_.pairing)
        return;
    QWidget* before = plain_;
    int index = 0;
    for (const PairMargin& pair : found->result.uncertain) {
        const QString name = QString(LetterChar(pair.letter)) + LetterChar(pair.partner);
        const QString other = OtherPairs(*key_.pairing, pair.other.pairing, text_.present);
        auto* button =
            new QPushButton(tr("Uncertain pair %1: take the other reading (%2)").arg(name, other));
        button->setObjectName(QStringLiteral("otherReading%1").arg(index++));
        button->setAccessibleName(tr("Take the other reading of the uncertain pair %1").arg(name));
        button->setAccessibleDescription(tr("Reads %1 instead").arg(other));
        const Pairing taken = pair.other.pairing;
        connect(button, &QPushButton::clicked, this, [this, taken, name] {
            ChangeKey(tr("Other reading of %1").arg(name), {taken, key_.locked});
        });
        readingsLayout_->addWidget(button);
        setTabOrder(before, button);
        before = button;
    }
}

void CrackWindow::UpdateActions() {
    const bool running = search_.Running();
    const bool enough = text_.letters >= kFewestSolvedLetters;
    const bool canCrack = model_ && !running && enough;
    crack_->setEnabled(canCrack);
    crackAction_->setEnabled(canCrack);
    const bool canSearchOn = canCrack && Current();
    searchOn_->setEnabled(canSearchOn);
    searchOnAction_->setEnabled(canSearchOn);
    cancel_->setEnabled(running);
    cancelAction_->setEnabled(running);
    progress_->setVisible(running || Current());
    grid_->setEnabled(!running);
    cipher_->setReadOnly(running);
    keepBreaks_->setEnabled(!running);
    crib_->setEnabled(!running);
    seconds_->setEnabled(!running);
    openAction_->setEnabled(!running);
    lock_->setEnabled(!running);
    lockAction_->setEnabled(!running);
    const bool hasKey = key_.pairing.has_value();
    copyKey_->setEnabled(hasKey);
    copyKeyAction_->setEnabled(hasKey);
    copyPlain_->setEnabled(hasKey);
    copyPlainAction_->setEnabled(hasKey);
    savePlainAction_->setEnabled(hasKey);
    crack_->setToolTip(!model_ ? modelError_
                       : enough
                           ? tr("Search the key (Ctrl+Return)")
                           : tr("The search needs at least %1 letters.").arg(kFewestSolvedLetters));
    modelStatus_->setVisible(!model_);
}

void CrackWindow::CopyKey() {
    if (key_.pairing)
        QGuiApplication::clipboard()->setText(KeyRows(*key_.pairing, QStringLiteral("\n")));
}

void CrackWindow::CopyPlainText() {
    if (key_.pairing)
        QGuiApplication::clipboard()->setText(plain_->toPlainText());
}

bool CrackWindow::OpenFile(const QString& path) {
    const textinput::TextFile file = textinput::ReadTextFile(QFile::encodeName(path).toStdString());
    const QString name = QFileInfo(path).fileName();
    QString problem;
    switch (file.problem) {
    case textinput::TextFile::Problem::None:
        break;
    case textinput::TextFile::Problem::Unreadable:
        problem = tr("%1 cannot be read: %2.")
                      .arg(name, QString::fromLocal8Bit(std::strerror(file.error)));
        break;
    case textinput::TextFile::Problem::TooLarge:
        problem = tr("%1 is larger than %2 MB, the most this window takes.")
                      .arg(name)
                      .arg(textinput::kLargestTextFile / 1'000'000);
        break;
    case textinput::TextFile::Problem::Binary:
        problem = tr("%1 is not a text file: it holds binary data.").arg(name);
        break;
    }
    if (!problem.isEmpty()) {
        QMessageBox::warning(this, tr("Open file"), problem);
        return false;
    }
    cipher_->ReplaceText(QString::fromStdString(file.utf8));
    setWindowTitle(tr("%1 – Kamasutra-Chiffre knacken").arg(name));
    return true;
}

bool CrackWindow::SavePlainText(const QString& path) {
    QSaveFile file(path);
    const QByteArray bytes = plain_->toPlainText().toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        QMessageBox::warning(
            this, tr("Save plain text"),
            tr("%1 cannot be saved: %2.").arg(QFileInfo(path).fileName(), file.errorString()));
        return false;
    }
    return true;
}

bool CrackWindow::SaveChart(const QString& path) {
    if (!chart_->SaveTo(path)) {
        QMessageBox::warning(this, tr("Save chart"),
                             tr("%1 cannot be saved.").arg(QFileInfo(path).fileName()));
        return false;
    }
    return true;
}

void CrackWindow::AskOpenFile() {
    const QString path = QFileDialog::getOpenFileName(this, tr("Open file"));
    if (!path.isEmpty())
        OpenFile(path);
}

void CrackWindow::AskSavePlainText() {
    const QString path = QFileDialog::getSaveFileName(this, tr("Save plain text"), {},
                                                      tr("Text files (*.txt);;All files (*)"));
    if (!path.isEmpty())
        SavePlainText(path);
}

void CrackWindow::AskSaveChart() {
    QString filter;
    QString path = QFileDialog::getSaveFileName(
        this, tr("Save chart"), {}, tr("PNG image (*.png);;SVG drawing (*.svg)"), &filter);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += filter.contains(QStringLiteral("svg")) ? QStringLiteral(".svg")
                                                       : QStringLiteral(".png");
    SaveChart(path);
}

void CrackWindow::About() {
    QMessageBox::about(this, tr("About"),
                       tr("Kamasutra-Chiffre knacken %1: breaks the Kamasutra cipher, whose key "
                          "is 13 pairs of letters, from the cipher text alone.")
                           .arg(QCoreApplication::applicationVersion()));
}

bool CrackWindow::event(QEvent* event) {
    // The model is read once the window has been painted, so that it shows at once; a timer
    // from the constructor would run before the window system asks for the first paint.
    if (event->type() == QEvent::Paint && !modelAsked_) {
        modelAsked_ = true;
        QMetaObject::invokeMethod(this, &CrackWindow::LoadModel, Qt::QueuedConnection);
    }
    return QMainWindow::event(event);
}

void CrackWindow::closeEvent(QCloseEvent* event) {
    search_.Cancel();
    QSettings().setValue(QStringLiteral("window/geometry"), saveGeometry());
    QMainWindow::closeEvent(event);
}
