/*
 * Puts the title label at the start of a padded row and takes its colour from the theme; the
 * constructor ends in the same setTheme that later theme changes use, so the colour is set in one
 * place.
 */
#include "DesignUI/Panels/SectionHeader.hpp"

#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SemanticColors.hpp"

#include <QHBoxLayout>
#include <QLabel>

namespace zentik {

SectionHeader::SectionHeader(const QString& title, const DesignEditorTheme& theme, QWidget* parent)
    : QWidget(parent), title_(new QLabel(title, this)) {
    title_->setFont(EditorDesignSystem::Typography::interfaceFont(captionPixelSize, QFont::DemiBold));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(horizontalPadding, verticalPadding, horizontalPadding, verticalPadding);
    row->addWidget(title_);
    // The stretch takes the spare width, so the title keeps to the leading edge.
    row->addStretch(1);
    setTheme(theme);
}

QString SectionHeader::title() const {
    return title_->text();
}

void SectionHeader::setTitle(const QString& title) {
    title_->setText(title);
}

void SectionHeader::setTheme(const DesignEditorTheme& theme) {
    setWidgetTextColor(*title_, semanticColor(SemanticColor::secondary, theme));
}

} // namespace zentik
