/*
 * Builds a window of fixed layout: three one-line labels around a read-only memo. Everything
 * happens in the constructor, and the labels and the memo are made with the window as parent, so
 * Qt destroys them with it.
 */
#include "app/about_window.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QStringList>

#include "platform/labels.h"
#include "platform/window_placement.h"

namespace mirvel {

AboutWindow::AboutWindow() {
  setWindowTitle(QStringLiteral("О программе..."));

  programmingCreditLabel =
      AutoSizedLabel(QStringLiteral("Программирование: разработчики Mirvel"), 8, 16, this);
  supervisionCreditLabel =
      AutoSizedLabel(QStringLiteral("Методическое руководство: кафедра геодезии"), 8, 40, this);
  placeAndYearLabel = AutoSizedLabel(QStringLiteral("Россия, 2026 г."), 208, 248, this);

  descriptionMemo = new QPlainTextEdit(this);
  descriptionMemo->setGeometry(8, 64, 305, 177);
  // Read-only still lets the user select and copy the text.
  descriptionMemo->setReadOnly(true);
  // Several lines end in a blank: they were written to be read as one running text.
  const QStringList lines = {
      QStringLiteral("Mirvel 1.0 Alpha Version."),
      QStringLiteral("Программа предназначена для расчета "),
      QStringLiteral("ведомости вершин замкнутого "),
      QStringLiteral("теодолитного хода."),
      QStringLiteral("Кроме этого, программа позволяет "),
      QStringLiteral("расчитывать данные для выноса "),
      QStringLiteral("произвольных точек с плана на "),
      QStringLiteral("местность."),
      QStringLiteral("Программа распространяется свободно "),
      QStringLiteral("и бесплатно, как есть, без каких-либо "),
      QStringLiteral("гарантий. Разрешается копировать и "),
      QStringLiteral("передавать её другим без изменений, "),
      QStringLiteral("сохраняя этот текст."),
  };
  // Each list entry becomes a line of its own in the memo; the joined newline adds to a trailing
  // blank and does not replace it.
  descriptionMemo->setPlainText(lines.join(QLatin1Char('\n')));

  // 330 by 303 is the outer size, frame included, so it is converted to a client size before the
  // window is placed.
  PlaceDesignedWindow(this, ClientSizeOfOuter(QSize(330, 303)));
}

}  // namespace mirvel
