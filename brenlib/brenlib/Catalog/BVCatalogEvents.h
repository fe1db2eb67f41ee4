#pragma once

namespace brenlib::Event {

/// A fetched catalog has been merged into the database, which is saved next.
struct DbUpdated {};

}  // namespace brenlib::Event
