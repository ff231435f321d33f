#pragma once

// The About window: title and version, the scrolling credits, and the links to the maker's web
// page and mail address.

#include <QWidget>
#include <cstdint>
#include <functional>

#include "about/credits.h"
#include "about/linklabel.h"
#include "platform/services.h"

class QLabel;
class QPlainTextEdit;
class QTimer;

namespace quorvane::controls {
class SkinnedFrame;
class SkinnedPushButton;
class CaptionButtons;
}  // namespace quorvane::controls

namespace quorvane::about {

struct AboutContext {
    platform::Services& services;
    // Runs when the window closes; the application shows the calculator window again.
    std::function<void()> onClosed;
    // Milliseconds on a steady clock; tests give one they move by hand.
    std::function<std::int64_t()> clock;
};

class AboutWindow : public QWidget {
    Q_OBJECT

  public:
    inline static const QColor kLinkColour{192, 64, 0};
    inline static const QColor kHoverColour{0, 0, 255};
    inline static const QString kRightPressMessage = QStringLiteral("不要瞎玩，慢慢看！");

    explicit AboutWindow(AboutContext context, QWidget* parent = nullptr);
    ~AboutWindow() override;

    // What the scroller's timer does when it fires: the credits move to where the clock says.
    void ScrollStep();

    const CreditsScroller& scroller() const { return scroller_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void BuildWindow();
    void BuildLabels(const QString& version);
    void BuildCredits(const QString& version);
    QLabel* AddLabel(const char* name, const QString& text, QRect geometry);
    LinkLabel* AddLink(const char* name, const QString& text, QRect geometry, QUrl (*address)());
    void ShowHover(QLabel* over);
    void PlaceCredits();
    void ScheduleNextStep();

    AboutContext context_;
    CreditsScroller scroller_;

    controls::SkinnedFrame* frame_ = nullptr;
    controls::CaptionButtons* closeButton_ = nullptr;
    controls::SkinnedPushButton* okButton_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QLabel *authorLabel_ = nullptr, *nicknameLabel_ = nullptr;
    LinkLabel *webLink_ = nullptr, *mailLink_ = nullptr;
    QLabel* freewareNote_ = nullptr;
    QLabel* programIcon_ = nullptr;
    LinkLabel* webIcon_ = nullptr;
    QWidget* creditsFrame_ = nullptr;
    QPlainTextEdit* credits_ = nullptr;
    QTimer* scrollTimer_ = nullptr;
};

// A steady clock in milliseconds, for the window outside tests.
std::int64_t SteadyMilliseconds();

}  // namespace quorvane::about
