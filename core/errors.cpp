/*
 * Words the core's errors in Russian and raises them. A text that is no number becomes a
 * NumberTextError that keeps its kind, typed text and separator, so that InPlace can compose the
 * message anew once the place is known. An arithmetic fault becomes an ArithmeticError, whose
 * fault ArithmeticText can word again together with what was computed. The other functions turn a
 * system error number, a caught exception or a refused entry into a sentence for the user.
 */
#include "core/errors.h"

#include <cerrno>
#include <new>
#include <string>

namespace mirvel {
namespace {

// An example of a number in the user's separator, as a surveyor types a coordinate.
std::string RealExample(std::string_view separator) {
  // The separator goes in as given: "," makes "9590,70".
  return "9590" + std::string(separator) + "70";
}

// An empty text is blank too. Only spaces and tabs count: a text holding a line break is quoted as
// a wrong number instead.
bool Blank(std::string_view text) {
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

// The message of a text that is not a number: said of its place, or of itself.
std::string NumberMessage(NumberKind kind, std::string_view typed, std::string_view separator,
                          std::string_view place) {
  const bool integer = kind == NumberKind::Integer;
  std::string text;
  // Nothing visible was typed, so the message says that the number is missing instead of quoting
  // an empty pair of marks.
  if (Blank(typed)) {
    text = place.empty() ? std::string("Число не введено") : std::string(place) + " нет числа";
  } else {
    text = place.empty() ? std::string(integer ? "Не целое число: " : "Не число: ")
                         : std::string(place) + (integer ? " не целое число: " : " не число: ");
    text += QuotedTyped(typed);
  }
  text += integer ? ". Введите целое число, например 12."
                  : ". Введите число, например " + RealExample(separator) + ".";
  return text;
}

// InvalidOperation leaves the switch for the last return, which also gives a text to a value
// outside the enumeration.
const char* FaultText(ArithmeticFault fault) {
  switch (fault) {
    case ArithmeticFault::DivisionByZero:
      return "Деление на ноль";
    case ArithmeticFault::Overflow:
      return "Слишком большое число";
    case ArithmeticFault::InvalidOperation:
      break;
  }
  return "Недопустимая операция";
}

}  // namespace

NumberTextError::NumberTextError(NumberKind kind, std::string_view typed,
                                 std::string_view separator, std::string_view place)
    : Error(NumberMessage(kind, typed, separator, place)),
      kind_(kind),
      typed_(typed),
      separator_(separator) {}

// The place is not stored, so a second call replaces the first place and does not add to it. This
// error stays unchanged.
NumberTextError NumberTextError::InPlace(std::string_view place) const {
  return NumberTextError(kind_, typed_, separator_, place);
}

std::string FieldPlace(std::string_view field) { return "В поле «" + std::string(field) + "»"; }

std::string CellPlace(std::string_view row, std::string_view column) {
  return "В строке " + std::string(row) + " графы «" + std::string(column) + "»";
}

std::string QuotedTyped(std::string_view typed) {
  // Cut between characters: a UTF-8 continuation byte (10xxxxxx) never starts one.
  std::size_t end = 0;
  // Counts UTF-8 characters, not bytes: of 41 two-byte Cyrillic letters the first 40 (80 bytes)
  // are shown with "…", while exactly 40 are shown whole.
  std::size_t characters = 0;
  while (end < typed.size() && characters < kShownTextLength) {
    // The first byte is taken unseen, so the loop moves on even when the text starts with a stray
    // continuation byte.
    ++end;
    while (end < typed.size() && (static_cast<unsigned char>(typed[end]) & 0xC0) == 0x80) ++end;
    ++characters;
  }
  return "«" + std::string(typed.substr(0, end)) + (end < typed.size() ? "…" : "") + "»";
}

void RaiseNotAFloat(std::string_view text, std::string_view separator) {
  throw NumberTextError(NumberKind::Real, text, separator);
}

void RaiseNotAnInteger(std::string_view text, std::string_view separator) {
  throw NumberTextError(NumberKind::Integer, text, separator);
}

ArithmeticError::ArithmeticError(ArithmeticFault fault)
    : Error(std::string(FaultText(fault)) + " при вычислении. Проверьте введённые числа."),
      fault_(fault) {}

void RaiseDivisionByZero() { throw ArithmeticError(ArithmeticFault::DivisionByZero); }

void RaiseOverflow() { throw ArithmeticError(ArithmeticFault::Overflow); }

void RaiseInvalidOperation() { throw ArithmeticError(ArithmeticFault::InvalidOperation); }

// The advice is appended as it stands and must bring its own full stop.
std::string ArithmeticText(ArithmeticFault fault, std::string_view what, std::string_view advice) {
  return std::string(FaultText(fault)) + " при вычислении " + std::string(what) + ". " +
         std::string(advice);
}

std::string ReadFailureText(int errorNumber) {
  switch (errorNumber) {
    case ENOENT:
    case ENOTDIR:
      return "Файл не найден. Выберите существующий файл.";
    case EACCES:
    case EPERM:
    case ETXTBSY:
    case EROFS:
      return "Нет прав на чтение файла. Выберите другой файл или попросите доступ к нему.";
    case EISDIR:
      return "Это папка, а не файл. Выберите файл.";
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
      return "Недопустимое имя файла. Выберите файл с другим именем.";
    case EMFILE:
    case ENFILE:
      return "Открыто слишком много файлов. Закройте другие программы и повторите.";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return "Диск переполнен. Освободите место на диске и повторите.";
    default:
      // The number is kept in the text, as nothing else tells these failures apart.
      return "Файл не удалось прочитать (ошибка ввода-вывода " + std::to_string(errorNumber) +
             "). Проверьте диск и повторите.";
  }
}

// The casts also match derived classes, so NumberTextError and ArithmeticError show their own
// texts.
std::string ErrorMessage(const std::exception& error) {
  if (dynamic_cast<const Error*>(&error) != nullptr) return error.what();
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return std::string(kOutOfMemoryText);
  return std::string(kUnknownErrorText);
}

// The limits are written out in the text: a change of the range must be made here and in
// kVertexCountRangeText.
std::string VertexCountRangeText(std::string_view typed) {
  return "Количество вершин хода должно быть целым числом от 1 до 24, введено " +
         QuotedTyped(typed) + ".";
}

// The last sentence holds only if the caller keeps the former step and draws with it.
std::string GridStepText(std::string_view typed) {
  return "Шаг сетки должен быть целым числом метров от 1, например 10; введено " +
         QuotedTyped(typed) + ". Сетка нарисована с прежним шагом.";
}

}  // namespace mirvel
