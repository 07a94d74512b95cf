#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Hook.h"
#include "engine/scene/Component.h"

class Store;

// One square of the board's ring. Its number comes from its object's name, its type from
// the picture its image shows; a town ("基地") also keeps a level and its supporters in
// the store, and gains one supporter a second while the board runs.
class Square final : public Component {
public:
    explicit Square(Store& store) : store_(store) {}

    static constexpr std::int32_t kSquareCount = 38;
    // The town's type as the board table spells it.
    static constexpr std::string_view kTown = "基地";
    // Investment raises a town up to this level and no further.
    static std::int32_t topLevel();

    // The object name of square `index`: "chess (7)".
    static std::string objectName(std::int32_t index);

    Square* previous = nullptr;
    Square* next = nullptr;
    Hook<> onActive;

    std::int32_t index() const;
    std::string type() const;

    std::int32_t level() const;
    void setLevel(std::int32_t value);
    std::int32_t people() const;
    std::int32_t supportPeople() const;
    // Brought into 0 .. people.
    void setSupportPeople(std::int32_t value);
    std::int32_t nextLevelPeople() const;

    void onActiveComplete() { onActive.raise(); }

protected:
    void start() override;

private:
    Square& square(std::int32_t index) const;
    const std::string& levelKey() const;
    const std::string& supportPeopleKey() const;
    std::int32_t withinPeople(std::int32_t value) const;

    Store& store_;
    // An object's name never changes: its number and its keys are made from it once.
    mutable std::optional<std::int32_t> index_;
    mutable std::string levelKey_;
    mutable std::string supportPeopleKey_;
    // The kind read from the picture's name, for the picture it was read from.
    mutable std::string typeReadFrom_;
    mutable std::optional<std::string> type_;
};
