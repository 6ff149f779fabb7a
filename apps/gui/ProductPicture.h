// TProductPicture: the picture panel at the left of the wizard dialog. It is
// painted, not loaded: the product's name over a deep gradient, an old
// database drum passing into a new one, and the wizard's name at the foot.
#pragma once

#include <QWidget>

namespace migwizard {

class TProductPicture : public QWidget {
 public:
  static constexpr int PictureWidth = 120;
  static constexpr int PictureHeight = 260;

  explicit TProductPicture(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace migwizard
