{ The part of InterBase Express's IBCustomDataSet unit the compile check's
  fixtures use. }
unit IBCustomDataSet;

{$mode delphi}

interface

uses
  Classes, DB, IBDatabase;

type
  TIBCustomDataSet = class(TDataSet)
  private
    FDatabase: TIBDatabase;
    FTransaction: TIBTransaction;
  published
    property Database: TIBDatabase read FDatabase write FDatabase;
    property Transaction: TIBTransaction read FTransaction write FTransaction;
  end;

  TIBDataSet = class(TIBCustomDataSet)
  private
    FSelectSQL: TStrings;
    FInsertSQL: TStrings;
    FModifySQL: TStrings;
    FDeleteSQL: TStrings;
    FRefreshSQL: TStrings;
  published
    property SelectSQL: TStrings read FSelectSQL write FSelectSQL;
    property InsertSQL: TStrings read FInsertSQL write FInsertSQL;
    property ModifySQL: TStrings read FModifySQL write FModifySQL;
    property DeleteSQL: TStrings read FDeleteSQL write FDeleteSQL;
    property RefreshSQL: TStrings read FRefreshSQL write FRefreshSQL;
  end;

implementation

end.
