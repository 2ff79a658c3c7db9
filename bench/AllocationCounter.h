#pragma once

// Every allocation the bench program makes goes through a counting operator
// new (AllocationCounter.cpp), so a bench can report how many a piece of work makes.
long long BenchAllocations();
