#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

/** Font dialog with what the program needs and QFontDialog lacks: sizes limited to a range and a text
 *  colour. Offers face, style (regular, italic, bold, bold italic), size, strikeout, underline, colour
 *  (the 16 classic colours or any other through a colour dialog) and a sample. */
class FontChooser final : public QDialog {
    Q_OBJECT
public:
    explicit FontChooser(QWidget* parent = nullptr);

    /** Limits the sizes offered and accepted to min..max points; 0 and 0 lift the limit. */
    void setSizeLimits(int minSize, int maxSize);
    /** Shows font as the current choice. */
    void setCurrentFont(const QFont& font);
    /** The chosen font: the current font with the choices applied. */
    QFont selectedFont() const;
    /** The chosen size in tenths of a point (0 while the size text is not a valid size). */
    int pointSizeTenths() const;
    /** Shows color as the current colour. */
    void setColor(const QColor& color);
    /** The chosen colour. */
    QColor color() const { return m_color; }

    /** The 16 classic colours offered by name, in their order. */
    static const QList<QPair<QString, QColor>>& classicColors();

private:
    void fillSizes();
    void selectColor(const QColor& color);
    void chooseOtherColor();
    double enteredSize() const;
    void refresh();

    QListWidget* m_faces;
    QListWidget* m_styles;
    QComboBox* m_sizes;
    QLabel* m_sizeHint;
    QCheckBox* m_strikeout;
    QCheckBox* m_underline;
    QComboBox* m_colors;
    QPushButton* m_otherColor;
    QLabel* m_sample;
    QPushButton* m_ok;

    QFont m_font;
    QColor m_color = Qt::black;
    int m_initialStyle = 0;
    int m_minSize = 0;
    int m_maxSize = 0;
};
