{ The part of InterBase Express's IBQuery unit the compile check's fixtures
  use. }
unit IBQuery;

{$mode delphi}

interface

uses
  Classes, DB, IBCustomDataSet;

type
  TIBQuery = class(TIBCustomDataSet)
  private
    FSQL: TStrings;
    FParams: TParams;
    FDataSource: TDataSource;
  published
    property SQL: TStrings read FSQL write FSQL;
    property Params: TParams read FParams write FParams;
    property DataSource: TDataSource read FDataSource write FDataSource;
  end;

implementation

end.
