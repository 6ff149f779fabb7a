{ The part of InterBase Express's IBSQL unit the compile check's fixtures
  use. }
unit IBSQL;

{$mode delphi}

interface

uses
  Classes, IBDatabase;

type
  TIBSQL = class(TComponent)
  private
    FDatabase: TIBDatabase;
    FTransaction: TIBTransaction;
    FSQL: TStrings;
  published
    property Database: TIBDatabase read FDatabase write FDatabase;
    property Transaction: TIBTransaction read FTransaction write FTransaction;
    property SQL: TStrings read FSQL write FSQL;
  end;

implementation

end.
