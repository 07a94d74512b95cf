// Whatever a client sends the time service, in whatever pieces it arrives: every input
// ends reading, refused or not, within the request's size limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "timeservice/TimeServiceRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    TimeServiceRequest request;
    std::size_t given = 0;
    // Pieces split at zero bytes: a request dripped, split mid-line or in one go.
    while (!input.done()) {
        const std::string piece = input.piece();
        const TimeServiceRequest::State state = request.add(piece);
        given += piece.size();
        if (state == TimeServiceRequest::State::Reading &&
            given >= TimeServiceRequest::kMostBytes) {
            std::abort();  // past the limit and still reading
        }
        if (state == TimeServiceRequest::State::Complete &&
            (request.path().empty() || request.path().front() != '/')) {
            std::abort();
        }
    }
    return 0;
}
