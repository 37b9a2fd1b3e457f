#pragma once

// How much memory this test process holds, for tests that show an input
// cannot make the game allocate in proportion to what it claims.

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

namespace memory_support
{
    // Resident now, in bytes; 0 when /proc cannot tell.
    inline long long residentBytes()
    {
        long long pages = 0;
        long long resident = 0;
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r"))
        {
            if (std::fscanf(statm, "%lld %lld", &pages, &resident) != 2)
                resident = 0;
            std::fclose(statm);
        }
        return resident * sysconf(_SC_PAGESIZE);
    }

    // The most this process has ever held resident, in bytes. CTest runs every
    // test in a process of its own, so this is the test's own peak.
    inline long long peakResidentBytes()
    {
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        return static_cast<long long>(usage.ru_maxrss) * 1024;
    }

    constexpr long long MEGABYTE = 1024 * 1024;
}
