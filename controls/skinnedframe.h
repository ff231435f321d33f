#pragma once

#include <QImage>
#include <QWidget>
#include <array>
#include <concepts>
#include <functional>
#include <vector>

#include "controls/skin.h"

namespace quorvane::controls {

class FrameEdge;
class CaptionButtons;

// A computation a window runs that Esc can stop: whether one is under way, and how to stop it.
template <typename Run>
concept Stoppable = requires(Run& run) {
    { run.running() } -> std::convertible_to<bool>;
    run.Stop();
};

// The skinned window frame of a borderless window: a 29-pixel title strip with icon and caption,
// 5-pixel edges, resize grips, moving by the title strip, double-click to maximise, resizing
// once at release, and active and inactive looks that follow the window's activation. It places
// itself over the whole host window and follows its size.
class SkinnedFrame : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QImage Icon READ Icon WRITE SetIcon)
    Q_PROPERTY(bool Fixed_Single READ FixedSingle WRITE SetFixedSingle)

  public:
    static constexpr int kTitleHeight = 29;
    static constexpr int kEdge = 5;
    static constexpr int kGrip = 9;
    static constexpr int kCaptionLeft = 26;
    static constexpr int kCaptionTop = 6;
    inline static const QColor kBackground{236, 233, 216};

    // Direction codes of the edges and grips.
    enum Direction { Left = 0, Right, Top, Bottom, BottomRight, BottomLeft, TopRight, TopLeft };

    explicit SkinnedFrame(QWidget* host);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    QImage Icon() const { return icon_; }
    void SetIcon(const QImage& icon);
    bool FixedSingle() const { return fixedSingle_; }
    void SetFixedSingle(bool fixed);

    // Assistive technology announces the host as a dialog instead of a window.
    void AnnounceAsDialog();
    // The host's content: kept inside the edges, below the title strip, on every layout.
    void SetClient(QWidget* client);
    // Caption buttons sit on the title strip from the right, in the order added.
    void AddCaptionButton(QWidget* button);
    // The close button of a tool window, `xptopbuttons1` beside this frame, calling `close` when
    // clicked or when Esc reaches the window.
    CaptionButtons* AddCloseButton(std::function<void()> close) {
        return AddCloseButtonStopping(std::move(close), {});
    }
    // The same for a window that runs long computations: Esc first stops the computation under
    // way, and closes the window only when none runs.
    template <Stoppable Run>
    CaptionButtons* AddCloseButton(const std::function<void()>& close, Run& run) {
        return AddCloseButtonStopping(close, [&run] {
            if (!run.running()) return false;
            run.Stop();
            return true;
        });
    }
    // The host size that gives the client its minimum size.
    QSize HostSizeFor(QSize client) const;

    // Cuts the magenta pixels of the top six rows of the title strip out of the window's outline.
    void CutOutline(QWidget* window);
    // Activates the host and shows the active look.
    void SetFocus();

    bool activeLook() const { return active_; }
    QWidget* titleStrip() const;
    // The resize strip or grip of a direction.
    QWidget* edge(Direction direction) const;

  signals:
    void Click();
    void DblClick();
    void Resize();
    void KeyDown(int& keyCode, int& shift);
    void KeyPress(int& keyAscii);
    void KeyUp(int& keyCode, int& shift);
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    friend class FrameEdge;

    // With `stopRun`, Esc first asks it to stop a running computation (true when it did).
    CaptionButtons* AddCloseButtonStopping(std::function<void()> close,
                                           std::function<bool()> stopRun);
    void Layout();
    void ApplyLook(bool active);
    void TitlePressed(QPoint globalStart);
    void TitleDragged(QPoint global);
    void TitleDoubleClicked();
    void EdgePressed(QPoint globalStart);
    void EdgeReleased(int direction, QPoint globalEnd);
    bool HostMaximised() const;

    QWidget* host_;
    QString caption_;
    QImage icon_;
    bool fixedSingle_ = false;
    bool active_ = true;
    qreal ratio_;
    FrameEdge* title_;
    std::array<FrameEdge*, 8> parts_{};
    QPoint dragStart_;
    bool titleHeld_ = false;
    QWidget* client_ = nullptr;
    std::vector<QWidget*> captionButtons_;
    std::function<void()> closeOnEscape_;
    std::function<bool()> stopRunOnEscape_;
};

}  // namespace quorvane::controls
