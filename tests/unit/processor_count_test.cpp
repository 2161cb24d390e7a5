// The workers' one rule: the processors of the affinity mask. Run by CTest under
// `taskset -c 0-2` with QUINDEL_EXPECT_PROCESSORS=3 (the machine has more): the map, Render
// picture and quindel-render's default all follow the mask, not the machine.

#include "engine/processor_count.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "model/locus_map.h"
#include "model/render_job.h"
#include "placeholder_locus.h"

namespace {

TEST(ProcessorCountTest, TheWorkersFollowTheAffinityMask) {
  const char* expected = std::getenv("QUINDEL_EXPECT_PROCESSORS");
  if (!expected) GTEST_SKIP() << "run under taskset by CTest";
  const int processors = std::stoi(expected);
  EXPECT_EQ(ProcessorCount(), processors);
  EXPECT_EQ(LocusMapThreads(), processors - 1);
  EXPECT_EQ(TRenderJob::DefaultThreads(), processors - 1);
  // The map's default starts that many workers.
  TLocusMap map(PlaceholderLocusTest);
  ASSERT_TRUE(map.Start({-1, 1, 1, -1}, 40, 40));
  EXPECT_EQ(map.StartedWorkers(), processors - 1);
}

}  // namespace
