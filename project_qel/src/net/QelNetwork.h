#pragma once
// The network service; its sockets and sessions come with its own implementation.

#include "core/ClassInfo.h"

class QelNetwork {
  QEL_DECLARE_CLASS(QelNetwork)

  QelNetwork();
  virtual ~QelNetwork();
  QelNetwork(const QelNetwork&) = delete;
  QelNetwork& operator=(const QelNetwork&) = delete;
};
