/*
 * Fills one ad request step by step: each call changes the builder's own request and returns the
 * builder, so calls chain until Build() copies the result out.
 */
#include "src/ads/sdk/GoogleSdk.h"

namespace ads {

GoogleAdRequestBuilder& GoogleAdRequestBuilder::AddTestDevice(std::string device) {
    request_.testDevices.push_back(std::move(device));
    return *this;
}

GoogleAdRequestBuilder& GoogleAdRequestBuilder::AddKeyword(std::string keyword) {
    request_.keywords.push_back(std::move(keyword));
    return *this;
}

GoogleAdRequestBuilder& GoogleAdRequestBuilder::TagForChildDirectedTreatment(bool childDirected) {
    // Kept apart from the value, so an explicit false differs from a tag never given.
    request_.childDirectedSet = true;
    request_.childDirected = childDirected;
    return *this;
}

GoogleAdRequestBuilder& GoogleAdRequestBuilder::AddExtra(std::string key, std::string value) {
    request_.extras.emplace_back(std::move(key), std::move(value));
    return *this;
}

}  // namespace ads
