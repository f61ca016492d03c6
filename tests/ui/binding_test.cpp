/*
 * Checks how a change in a view model or observable model reaches the binders below it, and how
 * lists report their own changes. Probe binders write what they receive into one shared record,
 * which the tests read and empty to compare both content and order. Data contexts decide which
 * object a member name is looked up on: the view model itself, a model held in one of its
 * properties, or the album of a cell. The last parts cover the lookup of members and classes by
 * name and the events of the observable list.
 */
#include "support/engine_test.h"
#include "ui/binding/binder_base.h"
#include "ui/binding/observable_list.h"
#include "ui/binding/ui_host_module.h"

namespace tessaly::ui {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

struct Album : ObservableModel {
  static void Reflect(Type<Album>& type) {
    type.Base<ObservableModel>().Property("Name", &Album::name).Field("Plays", &Album::plays);
  }
  // The default title lets reflection create an album without arguments.
  explicit Album(std::string title = "") { Set(name, std::move(title)); }

  std::string name;
  int plays = 0;
};
REGISTER_CLASS(Album);

struct Shelf : ViewModelBehaviour {
  static void Reflect(Type<Shelf>& type) {
    type.Base<ViewModelBehaviour>()
        .Property("Gold", &Shelf::gold)
        .Property("Level", &Shelf::level, &Shelf::SetLevel)
        .Property("Pick", &Shelf::pick)
        .Property("Albums", &Shelf::albums)
        .Method("SetLevel", &Shelf::SetLevel);
  }
  // Stores the value before reporting it, so whoever is told can already read the new level.
  void SetLevel(int value) {
    level = value;
    OnPropertyChanged();
  }

  int gold = 0;
  int level = 0;
  std::shared_ptr<Album> pick;
  ObservableList<Album> albums;
};
REGISTER_CLASS(Shelf);

struct AlbumCell : UIHostModule<Album> {};
REGISTER_CLASS(AlbumCell);

/// Notes what it is pushed as "node=value".
struct Probe : BinderBase {
  static void Reflect(Type<Probe>& type) { type.Base<BinderBase>().Field("value", &Probe::value); }
  void OnBind() override { Bind(value, &Probe::OnUpdate); }
  // The throw comes before the note, so a refused value leaves no trace in the record.
  void OnUpdate(const Value& next) {
    if (GetNode().Name() == "Fussy" && next == Value(13)) throw Error("unlucky");
    heard.push_back(GetNode().Name() + "=" + next.ToText());
  }
  using BinderBase::BoundList;

  // Static, so the order of entries across different nodes is kept. It also outlives a test:
  // entries that are not taken out with Heard would show up in the next one.
  static inline std::vector<std::string> heard;
  BindingField value{"Text"};
};
REGISTER_CLASS(Probe);

class Binding : public test::EngineTest {
 protected:
  static std::vector<std::string> Heard() { return std::exchange(Probe::heard, {}); }

  Ref<Shelf> MakeShelf(const std::string& contents) {
    return test::Build("<Node><DataContext/><Shelf/>" + contents + "</Node>")->Get<Shelf>();
  }
  // The context points at DataInstance, so "Name" and "Plays" are looked up on the album that the
  // cell holds and not on the cell.
  Ref<AlbumCell> MakeCell(const std::string& name) {
    return test::Build("<Node name='" + name + R"('>
      <DataContext propertyName="DataInstance"/><AlbumCell/><Probe value="Name"/><Probe value="Plays"/></Node>)")
        ->Get<AlbumCell>();
  }
};

TEST_F(Binding, ChangesReachBindersInTreeOrderAndAFailureCostsOneChange) {
  const Ref<Shelf> shelf = MakeShelf(R"(<Node name="Off" active="false"><Probe value="Gold"/></Node>
    <Node name="Fussy"><Probe value="Gold"/></Node><Node name="Last"><Probe value="Gold"/><Probe value="Level"/></Node>)");
  // Building the tree pushes no starting values.
  EXPECT_THAT(Heard(), IsEmpty());

  shelf->Set(shelf->gold, 13);
  // An inactive node is still told. Fussy throws at 13, which ends the round before Last has its
  // turn, but the next change reaches all three again.
  EXPECT_THAT(Heard(), ElementsAre("Off=13"));

  shelf->Set(shelf->gold, 5);
  shelf->SetLevel(2);
  EXPECT_THAT(Heard(), ElementsAre("Off=5", "Fussy=5", "Last=5", "Last=2"));
}

TEST_F(Binding, WriteBackReportsOnceAndOnlyFromAnEnabledBinder) {
  const Ref<Shelf> shelf = MakeShelf(R"(<Node name="A"><Probe value="Gold"/><Probe value="Level"/></Node>)");
  const Ref<Probe> probe = shelf->GetNode().GetInChildren<Probe>();
  probe->SetValue("Gold", 7);
  // Level has a setter that reports by itself and Gold has none, yet both must be heard once. An
  // unknown name is ignored, and a disabled binder writes nothing.
  probe->SetValue("Level", 3);
  probe->SetValue("Unknown", 1);
  probe->SetEnabled(false);
  probe->SetValue("Gold", 8);
  EXPECT_THAT(Heard(), ElementsAre("A=7", "A=3"));
}

TEST_F(Binding, APropertyContextFollowsTheModelThatIsHeldNow) {
  const Ref<Shelf> shelf =
      MakeShelf(R"(<Node name="A"><DataContext propertyName="Pick"/><Probe value="Name"/></Node>)");
  // While Pick is null the context uses the cached instance of Album, so there is still a model of
  // the right type to bind to.
  EXPECT_EQ(shelf->pick, nullptr);
  EXPECT_EQ(shelf->GetNode().Find("A")->Get<DataContext>()->Model(),
            ReflectUtils::GetCachedTypeInstance(ClassOf<Album>()));

  const auto first = std::make_shared<Album>("first");
  shelf->Set(shelf->pick, first);
  first->Set(first->name, "renamed");
  shelf->Set(shelf->pick, std::make_shared<Album>("second"));
  // The context has moved on to the second album, so changes to the first are no longer heard.
  // Setting null afterwards pushes nothing.
  first->Set(first->name, "unseen");
  shelf->Set(shelf->pick, nullptr);
  EXPECT_THAT(Heard(), ElementsAre("A=first", "A=renamed", "A=second"));
}

TEST_F(Binding, AModelChangePushesAllItsMembersToTheLivingCellsThatShowIt) {
  const auto shared = std::make_shared<Album>("x");
  const Ref<AlbumCell> cells[] = {MakeCell("A"), MakeCell("B"), MakeCell("Other"), MakeCell("Doomed")};
  // "Other" is left out and keeps its own album, so it must stay silent below.
  for (const int i : {0, 1, 3}) cells[i]->SetOriginalData(shared);
  // Throws away what setting the data has pushed, so that the rounds start with an empty record.
  Heard();

  // The first cell destroys the last in the middle of the walk.
  cells[0]->SubscribeAction("Name", Unowned([doomed = cells[3]](const Value&) {
                              if (doomed) doomed->GetNode().Destroy();
                            }));
  // In the first round the last cell dies during the walk, and in the second it is already gone.
  // Plays is set to 4 both times and is still reported, so an equal value is not filtered out.
  // Name is pushed along with it although it did not change.
  for (int round = 0; round < 2; ++round, host.Step()) {
    shared->Set(shared->plays, 4);
    EXPECT_THAT(Heard(), ElementsAre("A=x", "A=4", "B=x", "B=4"));
  }
  // A number is no album, and the cell refuses it.
  EXPECT_THROW(cells[0]->SetOriginalData(5), Error);
}

TEST_F(Binding, AModelTellsItsOwnSubscribersOnlyWhenAskedAndSharesThemWithANewOne) {
  const Ref<AlbumCell> cell = MakeCell("A");
  // The new album takes over the subscribers of the cell's model, which is why a notification on
  // it is heard by cell A.
  const std::shared_ptr<Album> twin = ObservableModel::New(*cell->DataInstance());
  // Stores the value without telling anyone. Just the explicit call with the "set_" key is heard;
  // a bare name or an unknown member is passed over.
  twin->SetValue("Name", "written");
  EXPECT_EQ(twin->name, "written");
  twin->NotifyPropertyChanged("set_Name", "direct");
  twin->NotifyPropertyChanged("Name", "not a key");
  twin->NotifyPropertyChanged("set_Unknown", 1);
  EXPECT_THAT(Heard(), ElementsAre("A=direct"));
}

TEST_F(Binding, VerifyNamesWhatIsMisspelt) {
  const Ref<Node> top = Templates::Define("Misspelt", R"(<Node><DataContext/><Shelf/>
    <Node name="Bad"><Probe value="Name"/></Node>
    <Node name="Good"><DataContext propertyName="Pick"/><Probe value="Name"/></Node>
    <Node name="NoModel"><DataContext propertyName="Gold"/></Node></Node>)");
  // Bad looks for "Name" on the shelf, which has no such member. Good finds it, as its context
  // leads through Pick to an album.
  EXPECT_THROW(top->Find("Bad")->Get<Probe>()->Verify(), Error);
  EXPECT_NO_THROW(top->Find("Good")->Get<Probe>()->Verify());
  // Gold is an int and cannot serve as a model.
  EXPECT_THROW(top->Find("NoModel")->Get<DataContext>()->Verify(), Error);
  EXPECT_THAT(top->Find("Good")->Get<Probe>()->GetMembers(), ElementsAre("Name", "Plays"));
}

TEST_F(Binding, ReflectionFindsMembersListsAndClasses) {
  using namespace ReflectUtils;
  const Ref<Shelf> shelf = MakeShelf(R"(<Probe value="Albums"/>)");
  const Ref<Probe> probe = shelf->Get<Probe>();
  // Compares addresses: the binder must work on the shelf's own list and not on a copy.
  EXPECT_EQ(&probe->BoundList(probe->value), &shelf->albums);
  EXPECT_EQ(GetList(*shelf, "Gold"), nullptr);

  EXPECT_THAT(GetAllMembers(*shelf, {MemberKind::Method}), ElementsAre("SetLevel"));
  // Looking up a name through a member searches that member's type, here the album behind Pick.
  // Fields and properties are kept apart, and case matters.
  const Member* pick = ToProperty(GetMemberInfo(*shelf, "Pick"));
  EXPECT_TRUE(ToField(GetMemberInfo(pick, "Plays")));
  EXPECT_FALSE(ToField(GetMemberInfo(pick, "Name")));
  EXPECT_FALSE(GetMemberInfo(pick, "name"));

  // Has to come before the refresh, since "int" is unknown until then and is found as Int32
  // afterwards.
  EXPECT_EQ(GetTypeByName("int"), nullptr);
  RefreshAssembly(false);
  EXPECT_EQ(GetTypeByName("int")->name, "Int32");
  EXPECT_THAT(GetAllAssembly(), Contains("tessaly::ui"));
  EXPECT_THAT(GetAllUIHostType(), AllOf(Contains("Album"), Not(Contains("Shelf"))));
  EXPECT_EQ(GetUIHostTypeByName("Album"), &ClassOf<Album>());
  EXPECT_THAT(GetAllRefType(ClassOf<ViewModelBehaviour>()), Contains("Shelf"));
  EXPECT_THAT(GetAllObservableType(&ClassOf<Album>()), AllOf(Contains("float"), Not(Contains("Album"))));
}

TEST(ObservableListTest, EachChangeRaisesOneEventAfterItHappened) {
  ObservableList<int> list({1, 2, 3});
  std::vector<std::string> events;
  const auto note = [&](const char* what) {
    // Adds the count at the time of the call, which proves that the list had already changed when
    // the event was raised. An event without values leaves just its name.
    return [&, what](const auto&... values) {
      events.push_back((what + ... + (" " + Value(values).ToText())) + fmt::format(" /{}", list.Count()));
    };
  };
  list.OnAddObject.Add(&list, note("add"));
  list.OnInsertObject.Add(&list, note("insert"));
  list.OnChangeObject.Add(&list, note("change"));
  list.OnRemoveObject.Add(&list, note("remove"));
  list.OnRemoveAt.Add(&list, note("removeAt"));
  list.OnClearObjects.Add(&list, note("clear"));

  list.AddRange({4, 5});
  // An index equal to the count is allowed and appends. Later the list holds four items, so the
  // same index 5 is out of range.
  list.Insert(5, 6);
  list.Replace(0, 7);
  // 99 is not in the list and raises no event, so the range yields a single removal.
  list.RemoveRange({2, 99});
  list.RemoveAt(0);
  EXPECT_THAT(list.Items(), ElementsAre(3, 4, 5, 6));
  EXPECT_EQ(list.IndexOf(5), 2);

  EXPECT_THROW(list.Insert(5, 0), std::out_of_range);
  EXPECT_THROW(list.RemoveAt(4), std::out_of_range);
  EXPECT_THROW(list.Replace(-1, 0), std::out_of_range);
  EXPECT_THROW(list.IndexOf("text"), Error);
  // Clearing inside the loop takes effect and raises its event, and going on with the loop then
  // throws. The failed calls before it leave no event.
  EXPECT_THROW(for ([[maybe_unused]] int item : list) list.Clear(), Error);
  EXPECT_THAT(events, ElementsAre("add 4 /4", "add 5 /5", "insert 5 6 /6", "change 0 7 /6", "remove 2 /5",
                                  "removeAt 0 /4", "clear /0"));
}

}  // namespace
}  // namespace tessaly::ui
