#pragma once

#include "toolkit/ui/SkinButtonFace.h"
#include "toolkit/ui/SkinButtonProperties.h"
#include "toolkit/ui/SkinButtonTooltip.h"

#include <QPointer>
#include <QWidget>

/** The owner-drawn push button of the ticker window: eleven face styles, hot tracking, toggle
 *  behaviour, icon with mask colour, its own tooltip window. */
class SkinButton final : public QWidget {
    Q_OBJECT

public:
    /** A new control: the defaults, with `name` as object name and caption. */
    explicit SkinButton(QWidget* parent = nullptr, const QString& name = {});
    /** A control loaded from stored values (see SkinButtonProperties::read). */
    SkinButton(const SkinButtonProperties& stored, QWidget* parent = nullptr);
    ~SkinButton() override;

    /** Every property as it would be stored. */
    SkinButtonProperties properties() const;

    using QWidget::setStyle;
    int Style() const { return m_p.Style; }
    void setStyle(int style);
    QString Caption() const { return m_p.Caption; }
    void setCaption(const QString& caption);
    QImage Icon() const { return m_p.Icon; }
    void setIcon(const QImage& icon);
    int IconAlign() const { return m_p.IconAlign; }
    void setIconAlign(int align);
    qint16 IconSize() const { return m_p.IconSize; }
    void setIconSize(qint16 size);
    int CaptionAlign() const { return m_p.CaptionAlign; }
    void setCaptionAlign(int align);
    int NonThemeStyle() const { return m_p.NonThemeStyle; }
    void setNonThemeStyle(int style);
    /** Enabled is the widget's own enabled flag (setEnabled); writing it returns to the normal state. */
    bool Enabled() const { return isEnabled(); }
    bool ShowFocus() const { return m_p.ShowFocus; }
    void setShowFocus(bool on);
    bool UseCustomColors() const { return m_p.UseCustomColors; }
    void setUseCustomColors(bool on);
    quint32 BackColor() const { return m_p.BackColor; }
    void setBackColor(quint32 color);
    quint32 HighlightColor() const { return m_p.HighlightColor; }
    void setHighlightColor(quint32 color);
    quint32 FontColor() const { return m_p.FontColor; }
    void setFontColor(quint32 color);
    quint32 FontHighlightColor() const { return m_p.FontHighlightColor; }
    void setFontHighlightColor(quint32 color);
    QString ToolTipText() const { return m_p.ToolTipText; }
    void setToolTipText(const QString& text);
    QString ToolTipTitle() const { return m_p.ToolTipTitle; }
    void setToolTipTitle(const QString& title);
    qint16 ToolTipIcon() const { return m_p.ToolTipIcon; }
    void setToolTipIcon(qint16 icon);
    qint16 ToolTipType() const { return m_p.ToolTipType; }
    void setToolTipType(qint16 type);
    quint32 ToolTipBackColor() const { return m_p.ToolTipBackColor; }
    void setToolTipBackColor(quint32 color);
    quint32 ToolTipForeColor() const { return m_p.ToolTipForeColor; }
    void setToolTipForeColor(quint32 color);
    int ButtonType() const { return m_p.ButtonType; }
    void setButtonType(int type);
    qint16 MousePointer() const { return m_p.MousePointer; }
    void setMousePointer(qint16 pointer);
    bool Value() const { return m_p.Value; }
    void setValue(bool value);
    quint32 MaskColor() const { return m_p.MaskColor; }
    void setMaskColor(quint32 color);
    bool UseMaskColor() const { return m_p.UseMaskColor; }
    void setUseMaskColor(bool on);
    bool RoundedBordersByTheme() const { return m_p.RoundedBordersByTheme; }
    void setRoundedBordersByTheme(bool on);
    bool RightToLeft() const { return m_p.RightToLeft; }
    void setRightToLeft(bool on);

    /** Applies the state rules and repaints now. */
    void Refresh();
    /** Shows the About box. */
    void About();
    /** The control's version, "3.6.2". */
    static QString Version();
    /** Draws an icon in grey; false when there was nothing to draw or nowhere to draw it. */
    static bool PaintIconGrayscale(QPainter& Dest_hDC, const QImage& hIcon, int Dest_X = 0, int Dest_Y = 0,
        int Dest_Height = 0, int Dest_Width = 0);
    /** Opens a link with the desktop's opener: above 32 on success, 0 on failure. */
    static int OpenLink(const QString& sLink);

    /** 1 normal, 2 hot, 3 pressed, 4 disabled. */
    int state() const { return m_state; }
    /** True while the mouse is over the control. */
    bool isHot() const { return m_hot; }
    /** The caption flags of the last layout (SkinButtonLayout numbers). */
    int captionFlags() const { return m_captionFlags; }
    /** The data the face is painted from, as it stands. */
    SkinButtonFace face() const;
    /** The own tooltip window while it exists. */
    SkinButtonTooltip* tooltipWindow() const { return m_tooltip; }
    /** Whether style 6 may paint through the application's style (the theme service). */
    void setThemeServiceAvailable(bool available);
    bool themeServiceAvailable() const { return m_themeAvailable; }

signals:
    void Click();
    void MouseEnter();
    void MouseLeave();

public:
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void init();
    void changed();
    void applyState();
    void relayout();
    void mouseEntered();
    void clickAction();
    void accessKey();
    /** A click made from the keyboard (Space or the access key): flips a toggle and raises Click. */
    void keyboardClick();
    void createTooltip(bool takeContainerTip);
    void destroyTooltip();
    void updateShortcut();
    void applyMousePointer();

    SkinButtonProperties m_p;
    int m_state = 1;
    bool m_hot = false;
    bool m_focus = false;
    bool m_pressed = false;
    Qt::MouseButton m_lastButton = Qt::NoButton;
    int m_captionFlags = 17;
    int m_shortcutId = 0;
    bool m_themeAvailable = true;
    bool m_tookContainerTip = false;
    QPointer<SkinButtonTooltip> m_tooltip;
};
