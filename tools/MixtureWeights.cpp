#include "MixtureWeights.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr int kMostSteps = 40;
constexpr double kProbe = 1e-4;       // the weight added to see which way each model leads
constexpr double kFarthestStep = 2.0; // the longest step tried, halved until one is taken
constexpr int kHalvings = 14;
constexpr int kGameRounds = 4000; // rounds of the game that picks the direction

// The mix of models (shares adding up to one) that improves the source it improves least the
// most, by multiplicative weights over the sources: slopes[s][m] is how fast source s's bits
// rise as model m's weight grows.
std::vector<double> Direction(std::vector<std::vector<double>> slopes) {
    const std::size_t sources = slopes.size(), models = slopes.front().size();
    // Only the signs matter for improving all: each source's slopes are scaled to at most 1.
    for (auto& row : slopes) {
        double largest = 0;
        for (const double slope : row)
            largest = std::max(largest, std::abs(slope));
        for (double& slope : row)
            slope = largest > 0 ? slope / largest : 0;
    }
    std::vector<double> sourceWeights(sources, 1.0 / double(sources)), direction(models, 0.0);
    const double rate = std::sqrt(8 * std::log(double(sources)) / kGameRounds);
    for (int round = 0; round < kGameRounds; ++round) {
        std::size_t best = 0;
        double bestRise = INFINITY;
        for (std::size_t m = 0; m < models; ++m) {
            double rise = 0;
            for (std::size_t s = 0; s < sources; ++s)
                rise += sourceWeights[s] * slopes[s][m];
            if (rise < bestRise)
                bestRise = rise, best = m;
        }
        direction[best] += 1.0 / kGameRounds;
        for (std::size_t s = 0; s < sources; ++s)
            sourceWeights[s] *= std::exp(rate * slopes[s][best]);
        const double total = std::accumulate(sourceWeights.begin(), sourceWeights.end(), 0.0);
        for (double& weight : sourceWeights)
            weight /= total;
    }
    return direction;
}

bool NoneWorse(const std::vector<double>& bits, const std::vector<double>& than) {
    for (std::size_t s = 0; s < bits.size(); ++s)
        if (bits[s] > than[s])
            return false;
    return true;
}

} // namespace

double MixedProbability(const std::vector<double>& weights, const float* probabilities,
                        const float* contexts) {
    double mixed = 0, say = 0;
    for (std::size_t m = 0; m < weights.size(); ++m) {
        const double each = weights[m] * (contexts[m] + kContextPrior);
        mixed += each * probabilities[m];
        say += each;
    }
    return mixed / say;
}

std::vector<double> CrossEntropies(const std::vector<LetterEvidence>& models,
                                   const std::vector<double>& weights,
                                   const std::vector<std::size_t>& letters) {
    std::vector<double> bits;
    std::vector<float> probabilities(models.size()), contexts(models.size());
    std::size_t t = 0;
    for (const std::size_t count : letters) {
        double sum = 0;
        for (std::size_t end = t + count; t < end; ++t) {
            for (std::size_t m = 0; m < models.size(); ++m) {
                probabilities[m] = models[m].probabilities[t];
                contexts[m] = models[m].contexts[t];
            }
            sum -= std::log2(MixedProbability(weights, probabilities.data(), contexts.data()));
        }
        bits.push_back(count ? sum / double(count) : 0);
    }
    return bits;
}

std::vector<double> FitMixtureWeights(const std::vector<LetterEvidence>& models,
                                      const std::vector<std::size_t>& letters) {
    std::vector<double> weights(models.size(), 0.0);
    weights.front() = 1;
    std::vector<double> bits = CrossEntropies(models, weights, letters);
    for (int step = 0; step < kMostSteps; ++step) {
        // How each source's bits change as each model's weight grows (the first's stays 1).
        std::vector<std::vector<double>> slopes(letters.size(),
                                                std::vector<double>(models.size(), 0.0));
        for (std::size_t m = 1; m < models.size(); ++m) {
            std::vector<double> probe = weights;
            probe[m] += kProbe;
            const std::vector<double> probed = CrossEntropies(models, probe, letters);
            for (std::size_t s = 0; s < letters.size(); ++s)
                slopes[s][m] = (probed[s] - bits[s]) / kProbe;
        }
        // The first model's weight is held: choosing it in the game shortens the step.
        const std::vector<double> direction = Direction(slopes);
        bool taken = false;
        for (double length = kFarthestStep; !taken && length > kFarthestStep / (1 << kHalvings);
             length /= 2) {
            std::vector<double> next = weights;
            for (std::size_t m = 1; m < models.size(); ++m)
                next[m] += length * direction[m];
            const std::vector<double> scored = CrossEntropies(models, next, letters);
            if (NoneWorse(scored, bits) && scored != bits) {
                weights = next;
                bits = scored;
                taken = true;
            }
        }
        if (!taken)
            break;
    }
    const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
    for (double& weight : weights)
        weight /= total;
    return weights;
}
