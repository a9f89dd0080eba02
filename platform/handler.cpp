#include "platform/handler.h"

#include <new>

#include "platform/message_box.h"

namespace mirvel {
namespace {
// Only the user-interface thread runs handlers.
int handler_depth = 0;
}  // namespace

int HandlerDepth() { return handler_depth; }

namespace detail {

HandlerScope::HandlerScope() { ++handler_depth; }
HandlerScope::~HandlerScope() { --handler_depth; }

void ReportHandlerError(const QString& text) { ShowErrorBox(text); }

QString ErrorText(const std::exception& error) {
  if (dynamic_cast<const std::bad_alloc*>(&error)) return QStringLiteral("Out of memory");
  return QString::fromUtf8(error.what());
}

}  // namespace detail
}  // namespace mirvel
