#pragma once

#include "Text.h"

#include <cstddef>
#include <map>
#include <random>
#include <string>
#include <vector>

// The held-out German the solver's benchmarks cut their texts from.

// The lines of a file that are not empty; exits with a message when there are none.
std::vector<Text> ReadLines(const char* path);

// The held-out documents of one split ("SOURCE<tab>SPLIT<tab>TEXT" a line), by source.
std::map<std::string, std::vector<Text>> ReadHeldOut(const char* path, const std::string& split);

// Passages of a length cut at random places from the documents long enough, one from each in
// turn, then a second from each that holds two, and so on, up to `count`.
std::vector<Text> Passages(const std::vector<Text>& documents, std::size_t length,
                           std::size_t count, std::mt19937_64& random);

// Passages of whole words holding at least `length` letters, each from a random word of a
// document on, taken from the documents in turn as Passages does. A document is its words with
// one kWordBreak between each two.
std::vector<Text> WordPassages(const std::vector<Text>& documents, std::size_t length,
                               std::size_t count, std::mt19937_64& random);
