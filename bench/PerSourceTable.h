#pragma once

#include <cstddef>

// Each source's figures apart, on its test documents: the model's bits per letter, then per
// length the share solved of texts cut at random points, and of texts of whole words solved with
// their word breaks and without, each beside the peers' method and the sure flag's figures;
// `perLength` texts of each kind and length where the documents hold them.
int PerSourceTable(std::size_t perLength);
