#include <gtest/gtest.h>
#include "VelmoraFilter.h"
TEST (Placeholder, Builds) { VelmoraFilter f; EXPECT_EQ (f.noteFilters->size(), 72); }
