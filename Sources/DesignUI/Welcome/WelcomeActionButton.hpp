#pragma once

#include <QAbstractButton>

#include <functional>
#include <string>

namespace zentik {

// One action row of the welcome views: a capsule 36 high with a symbol in a 22-wide frame and the title
// shown verbatim, running `action` when clicked. It follows its window's scheme through the palette.
class WelcomeActionButton final : public QAbstractButton {
    Q_OBJECT

  public:
    static constexpr int rowHeight = 36;

    WelcomeActionButton(std::string systemName, QString title, std::function<void()> action,
                        QWidget* parent = nullptr);

    const std::string& systemName() const noexcept { return systemName_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::string systemName_;
    std::function<void()> action_;
};

} // namespace zentik
