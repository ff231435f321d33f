#pragma once

// The unit and exchange-rate window: converts a value between two units of a category, by the
// fixed temperature formulas or by the rates of the table file, and adds units to the table.

#include <QWidget>
#include <memory>
#include <optional>

#include "converter/conversion.h"
#include "converter/covertable.h"
#include "platform/dialogs.h"
#include "platform/services.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace quorvane::controls {
class ExpressionEntry;
class SkinnedFrame;
class SkinnedPushButton;
class CaptionButtons;
}  // namespace quorvane::controls

namespace quorvane::converter {

// Where the table is read from and written to.
struct CoverFiles {
    QString
        userCopy;  // the user's own units, read on top of the shipped table; adding one writes it
    QString shipped;  // never written
};

// The user's copy in the per-user application data folder, the shipped copy with the program.
CoverFiles DefaultCoverFiles(const QString& programDirectory);

class ConverterWindow : public QWidget {
    Q_OBJECT

  public:
    ConverterWindow(platform::Services& services, Evaluator& evaluator, CoverFiles files,
                    QWidget* parent = nullptr);
    ~ConverterWindow() override;

    // Reads the table and fills the lists; after a failure says so and hides the window.
    bool Load();
    // Writes the user's copy; after a failure says so, hides the window and reads the file
    // again at the next opening.
    bool Save();
    void SelectCategory();
    void SelectUnit();
    void Convert();
    void AddUnit();
    void CopyValue();

    const CoverTable& table() const { return table_; }

    // A window whose table is not loaded reads it before it shows, and stays hidden when that
    // fails.
    void setVisible(bool visible) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildWindow();
    void ShowMessage(std::u16string_view text);
    bool AskRate(const QString& category, const QString& name, std::u16string& rate);

    platform::Services& services_;
    std::unique_ptr<platform::Dialogs> dialogs_;  // shown over this window
    Evaluator& evaluator_;
    CoverFiles files_;
    CoverTable table_;
    CoverTable additions_;  // the units the user added, all the user's file keeps
    std::optional<ConversionRule> rule_;
    bool loaded_ = false;

    controls::SkinnedFrame* frame_ = nullptr;
    controls::CaptionButtons* closeButton_ = nullptr;
    QComboBox* categoryBox_ = nullptr;
    QListWidget* fromList_ = nullptr;
    QListWidget* toList_ = nullptr;
    QLineEdit* ruleBox_ = nullptr;
    controls::ExpressionEntry* valueEntry_ = nullptr;
    QLabel* resultLabel_ = nullptr;
    controls::SkinnedPushButton* newUnitButton_ = nullptr;
    controls::SkinnedPushButton* convertButton_ = nullptr;
};

}  // namespace quorvane::converter
