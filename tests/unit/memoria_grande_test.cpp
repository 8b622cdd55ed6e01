// The large tables' memory: a table that grows past the threshold keeps its values, lies on
// huge page boundaries, and its copies and shrinking go back through the same allocator.

#include "state/memoria_grande.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(MemoriaGrande, UnaTabellaCheCresceOltreLaSogliaTieneIValori) {
  VettoreGrande<int32_t> tabella;
  const auto oltre = static_cast<int32_t>(3 * dettaglio::SOGLIA_MEMORIA_GRANDE / sizeof(int32_t));
  for (int32_t i = 0; i < oltre; ++i) tabella.push_back(i * 7);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(tabella.data()) % (size_t{2} << 20), 0u);
  for (int32_t i = 0; i < oltre; ++i) ASSERT_EQ(tabella[static_cast<size_t>(i)], i * 7);
  VettoreGrande<int32_t> copia = tabella;
  tabella.assign(10, -1);
  tabella.shrink_to_fit();
  EXPECT_EQ(copia.back(), (oltre - 1) * 7);
  EXPECT_EQ(tabella.size(), 10u);
  EXPECT_EQ(tabella.back(), -1);
}
