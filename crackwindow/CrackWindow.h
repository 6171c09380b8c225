#pragma once

#include "CrackText.h"
#include "KeyState.h"
#include "LanguageModel.h"
#include "PairingSolver.h"
#include "SearchRun.h"

#include <QMainWindow>
#include <QTimer>
#include <QUndoStack>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CipherEdit;
class KeyGrid;
class LetterChart;
class SteadyLabel;
class UncertainLetters;
class QAction;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

// The window that breaks the cipher: the cipher text and its letters beside German's, the key as
// 13 pairs set by hand or by the search, and the plain text it gives.
class CrackWindow : public QMainWindow {
    Q_OBJECT
public:
    // The letter model is read from modelPath once the window has been painted; without it the
    // window works on, but cannot crack.
    explicit CrackWindow(QString modelPath, QWidget* parent = nullptr);
    ~CrackWindow() override;

    // Takes the file's text as the cipher text, or says why it cannot and leaves the text as
    // it was; true when it took it.
    bool OpenFile(const QString& path);
    bool SavePlainText(const QString& path);
    bool SaveChart(const QString& path);

    const KeyState& Key() const { return key_; }
    // Whether the letter model has been read, and why not where it cannot be.
    bool ModelReady() const { return model_ != nullptr; }
    const QString& ModelError() const { return modelError_; }
    bool Searching() const { return search_.Running(); }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void BuildMenus();
    void LoadModel();

    void TextChanged();
    void SetKey(const KeyState& key);
    void ChangeKey(const QString& what, KeyState key);
    void PairByHand(int letter, int partner);
    void ToggleLock();
    void ToggleLockOf(int letter);

    void Crack(bool searchOn);
    void SearchEnded();
    void ShowProgress();
    void ShowResult();
    void ShowVerdict();
    static QString Verdict(bool sure);
    void ShowReadings();

    void CopyKey();
    void CopyPlainText();
    void AskOpenFile();
    void AskSavePlainText();
    void AskSaveChart();
    void About();
    void UpdateActions();

    // The letters of the search's uncertain pairs while the key is the one it found, as a mask.
    std::uint32_t UncertainLettersHeld() const;
    // The fixed pairs the search of sample keeps: the locked pairs, with the known word's places
    // in it; none when the known word fits nowhere, and the reason in why.
    std::optional<std::vector<FixedPairs>> Placings(const Text& sample, QString& why) const;

    QString modelPath_;
    std::shared_ptr<const LanguageModel> model_;
    QString modelError_;
    bool modelAsked_ = false;

    std::string written_;
    CrackText text_;
    KeyState key_;
    QUndoStack undo_;

    // The last search's result, for the text it searched.
    struct Found {
        SolverResult result;
        Text searched;
        int restarts = 0;
        bool cancelled = false;
    };
    std::optional<Found> found_;
    // The last search's result while it is for the text as it stands, else none.
    const Found* Current() const {
        return found_ && found_->searched == text_.searched ? &*found_ : nullptr;
    }
    // The last search's result while the key is the one it found: its verdict and uncertain
    // pairs are that key's, and say nothing of a key changed since.
    const Found* ForKey() const;
    SearchRun search_;
    bool searchingOn_ = false;
    QTimer progressTimer_;

    CipherEdit* cipher_ = nullptr;
    QCheckBox* keepBreaks_ = nullptr;
    QLineEdit* crib_ = nullptr;
    QDoubleSpinBox* seconds_ = nullptr;
    QPushButton* crack_ = nullptr;
    QPushButton* searchOn_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QProgressBar* progress_ = nullptr;
    SteadyLabel* verdict_ = nullptr;
    SteadyLabel* details_ = nullptr;
    QLabel* modelStatus_ = nullptr;
    LetterChart* chart_ = nullptr;
    KeyGrid* grid_ = nullptr;
    QPushButton* lock_ = nullptr;
    QPlainTextEdit* plain_ = nullptr;
    UncertainLetters* marks_ = nullptr;
    QWidget* readings_ = nullptr;
    QVBoxLayout* readingsLayout_ = nullptr;
    QListWidget* candidates_ = nullptr;
    QPushButton* copyKey_ = nullptr;
    QPushButton* copyPlain_ = nullptr;

    QAction* openAction_ = nullptr;
    QAction* savePlainAction_ = nullptr;
    QAction* saveChartAction_ = nullptr;
    QAction* crackAction_ = nullptr;
    QAction* searchOnAction_ = nullptr;
    QAction* cancelAction_ = nullptr;
    QAction* lockAction_ = nullptr;
    QAction* copyKeyAction_ = nullptr;
    QAction* copyPlainAction_ = nullptr;
};
